#include "content/theme_file.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace {

constexpr const char* LIST_FILE = "themes/themes.json";

struct Problems {
    const std::string& file;
    std::vector<std::string>& errors;
    void Add(const std::string& field, const std::string& message) {
        errors.push_back(file + ": " + field + ": " + message);
    }
};

// [r, g, b] or [r, g, b, a], each in 0..1.
std::optional<engine::Color> ReadColor(const nlohmann::json& v, const std::string& field, Problems& p) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        p.Add(field, "must be [r, g, b] or [r, g, b, a]");
        return std::nullopt;
    }
    float c[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number() || !std::isfinite(v[i].get<float>()) || v[i].get<float>() < 0 ||
            v[i].get<float>() > 1) {
            p.Add(field, "each channel must be a number in 0..1");
            return std::nullopt;
        }
        c[i] = v[i].get<float>();
    }
    return engine::Color{c[0], c[1], c[2], c[3]};
}

void ColorField(const nlohmann::json& obj, const char* key, engine::Color& out, Problems& p) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (auto c = ReadColor(*it, key, p)) out = *c;
}

std::optional<engine::ShaderKind> ShaderFromName(const std::string& name) {
    static constexpr engine::ShaderKind KINDS[] = {
        engine::ShaderKind::Lit,         engine::ShaderKind::LitFill,    engine::ShaderKind::Unlit,
        engine::ShaderKind::Transparent, engine::ShaderKind::Additive,   engine::ShaderKind::Outline,
        engine::ShaderKind::Gradient,    engine::ShaderKind::FogGradient};
    for (engine::ShaderKind k : KINDS) {
        if (name == engine::ShaderKindName(k)) return k;
    }
    return std::nullopt;
}

// {"shader": "Lit", "color": [...], "colors": {"_FillColor": [...]}, "floats": {"_Offset": 0}}
engine::MaterialPtr ReadMaterial(const nlohmann::json& m, const std::string& kind, const std::string& field,
                                 Problems& p) {
    if (!m.is_object()) {
        p.Add(field, "must be an object");
        return nullptr;
    }
    engine::ShaderKind shader = engine::ShaderKind::Lit;
    if (auto it = m.find("shader"); it != m.end()) {
        auto s = it->is_string() ? ShaderFromName(it->get<std::string>()) : std::nullopt;
        if (!s) {
            p.Add(field + ".shader",
                  "must be Lit, LitFill, Unlit, Transparent, Additive, Outline, Gradient or FogGradient");
            return nullptr;
        }
        shader = *s;
    }
    auto material = engine::MakeMaterial(shader, engine::Color::White(), kind);
    if (auto it = m.find("color"); it != m.end()) {
        auto c = ReadColor(*it, field + ".color", p);
        if (!c) return nullptr;
        material->SetMainColor(*c);
    }
    if (auto it = m.find("colors"); it != m.end()) {
        if (!it->is_object()) {
            p.Add(field + ".colors", "must be an object of named colours");
            return nullptr;
        }
        for (const auto& [name, value] : it->items()) {
            auto c = ReadColor(value, field + ".colors." + name, p);
            if (!c) return nullptr;
            material->SetColor(name, *c);
        }
    }
    if (auto it = m.find("floats"); it != m.end()) {
        if (!it->is_object()) {
            p.Add(field + ".floats", "must be an object of named numbers");
            return nullptr;
        }
        for (const auto& [name, value] : it->items()) {
            if (!value.is_number() || !std::isfinite(value.get<float>())) {
                p.Add(field + ".floats." + name, "must be a number");
                return nullptr;
            }
            material->SetFloat(name, value.get<float>());
        }
    }
    return material;
}

// [[time, colour], ...] with times rising in 0..1.
engine::Gradient ReadGradient(const nlohmann::json& g, Problems& p) {
    engine::Gradient out;
    if (!g.is_array()) {
        p.Add("particleGradient", "must be a list of [time, colour]");
        return out;
    }
    float last = -1;
    for (size_t i = 0; i < g.size(); ++i) {
        const std::string field = "particleGradient[" + std::to_string(i) + "]";
        const nlohmann::json& k = g[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            p.Add(field, "must be [time, colour]");
            continue;
        }
        const float t = k[0].get<float>();
        if (!(t >= 0 && t <= 1) || t < last) {
            p.Add(field, "time must rise within 0..1");
            continue;
        }
        if (auto c = ReadColor(k[1], field, p)) {
            out.keys.push_back({t, *c});
            last = t;
        }
    }
    return out;
}

}  // namespace

std::optional<ColorConfigPtr> ParseTheme(const std::string& fileName, const nlohmann::json& json,
                                         std::vector<std::string>& errors) {
    Problems p{fileName, errors};
    if (!json.is_object()) {
        p.Add("(file)", "must be a JSON object");
        return std::nullopt;
    }
    auto theme = std::make_shared<ColorConfigScriptableObject>();
    theme->name =
        json.contains("name") && json["name"].is_string() ? json["name"].get<std::string>() : fileName;
    ColorField(json, "cameraBackgroundColor", theme->cameraBackgroundColor, p);
    ColorField(json, "lightingColor", theme->lightingColor, p);
    ColorField(json, "fogColor", theme->fogColor, p);
    if (auto it = json.find("particleGradient"); it != json.end())
        theme->particleGradient = ReadGradient(*it, p);
    auto materials = json.find("materials");
    if (materials == json.end() || !materials->is_object()) {
        p.Add("materials", "must be an object of materials by kind");
        return theme;
    }
    for (const auto& [kind, value] : materials->items()) {
        const std::string field = "materials." + kind;
        auto name = colored_object_names::FromName(kind);
        if (!name) {
            p.Add(field, "is not a kind of themed object");
            continue;
        }
        if (engine::MaterialPtr m = ReadMaterial(value, kind, field, p))
            theme->coloredObjectMaterials.push_back({*name, std::move(m)});
    }
    return theme;
}

ThemeList LoadThemes() {
    ThemeList list;
    auto index = engine::Resources::LoadJson(LIST_FILE);
    if (!index || !index->is_object() || !(*index)["themes"].is_array()) {
        engine::Log::Error(std::string(LIST_FILE) +
                           ": must list the theme files under \"themes\"; levels keep their own colours");
        return list;
    }
    if (auto per = index->find("changePerLevels"); per != index->end()) {
        if (per->is_number_integer() && per->get<int>() >= 1) {
            list.changePerLevels = per->get<int>();
        } else {
            engine::Log::Error(std::string(LIST_FILE) +
                               ": changePerLevels: must be a whole number of at least 1");
        }
    }
    for (const auto& entry : (*index)["themes"]) {
        if (!entry.is_string() || !engine::Resources::IsSafeRelativePath(entry.get<std::string>())) {
            engine::Log::Error(std::string(LIST_FILE) +
                               ": themes: each entry must be a file name under themes/");
            continue;
        }
        const std::string file = "themes/" + entry.get<std::string>();
        auto json = engine::Resources::LoadJson(file);
        if (!json) {
            engine::Log::Error(file + ": cannot be read; the theme is left out");
            continue;
        }
        std::vector<std::string> errors;
        auto theme = ParseTheme(file, *json, errors);
        for (const std::string& e : errors)
            engine::Log::Error(e);
        if (theme) list.themes.push_back(*theme);
    }
    return list;
}
