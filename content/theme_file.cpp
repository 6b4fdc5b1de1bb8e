/*
 * Reads the colour themes from JSON into config objects. LoadThemes reads the index file, then
 * loads each listed file and hands it to ParseTheme, which collects its problems in a list instead
 * of stopping at the first one. LoadThemes writes those problems to the log and keeps whatever
 * theme came out. Bad fields therefore cost only themselves, while an unusable index gives an
 * empty list.
 */
#include "content/theme_file.h"

#include <cmath>
#include <utility>

#include "content/material_json.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "frame/stored_values.h"

namespace {

using material_json::Problems;
using material_json::ReadColor;
using material_json::ReadMaterial;

constexpr const char* LIST_FILE = "themes/themes.json";
// More themes than levels ever cycle through; each is read and kept whole.
constexpr size_t MAX_THEMES = 64;

// A missing key is not an error: out keeps the default it came with. It also keeps it when
// ReadColor gives no colour back.
void ColorField(const nlohmann::json& obj, const char* key, engine::Color& out, Problems& p) {
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (auto c = ReadColor(*it, key, p)) out = *c;
}

// [[time, colour], ...] with times rising in 0..1.
engine::Gradient ReadGradient(const nlohmann::json& g, Problems& p) {
    engine::Gradient out;
    if (!g.is_array()) {
        p.Add("particleGradient", "must be a list of [time, colour]");
        return out;
    }
    // Starts below the allowed range so that a first key at time 0 passes the rising test.
    float last = -1;
    for (size_t i = 0; i < g.size(); ++i) {
        const std::string field = "particleGradient[" + std::to_string(i) + "]";
        const nlohmann::json& k = g[i];
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            p.Add(field, "must be [time, colour]");
            continue;
        }
        const float t = k[0].get<float>();
        // Written as a negation so that a NaN fails too. Equal times are allowed, since only a
        // smaller one is refused: times 0, 0.6, 0.4, 1 keep 0, 0.6 and 1.
        if (!(t >= 0 && t <= 1) || t < last) {
            p.Add(field, "time must rise within 0..1");
            continue;
        }
        if (auto c = ReadColor(k[1], field, p)) {
            out.keys.push_back({t, *c});
            // Moves on only for a key that was kept, so a key with a bad colour at 0.9 does not
            // shut out a good one at 0.5 after it.
            last = t;
        }
    }
    return out;
}

}  // namespace

// A returned theme may still have left errors behind; only nullopt means there is nothing to use.
// New problems are reported through p, which is built on the caller's list.
std::optional<ColorConfigPtr> ParseTheme(const std::string& fileName, const nlohmann::json& json,
                                         std::vector<std::string>& errors) {
    Problems p{fileName, errors};
    if (!json.is_object()) {
        p.Add("(file)", "must be a JSON object");
        return std::nullopt;
    }
    auto theme = std::make_shared<ColorConfigScriptableObject>();
    // The contains test must come first: json is const here, and indexing a const object by a
    // missing key is undefined in this JSON library.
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
        // A theme without materials is still returned with the colours read so far, and so keeps
        // its place in the cycle.
        return theme;
    }
    for (const auto& [kind, value] : materials->items()) {
        const std::string field = "materials." + kind;
        auto name = colored_object_names::FromName(kind);
        if (!name) {
            p.Add(field, "is not a kind of themed object");
            continue;
        }
        // A material that could not be read comes back null and its kind is left out; the
        // remaining kinds are still read.
        if (engine::MaterialPtr m = ReadMaterial(value, kind, field, p))
            theme->coloredObjectMaterials.push_back({*name, std::move(m)});
    }
    return theme;
}

ThemeList LoadThemes() {
    ThemeList list;
    auto index = engine::Resources::LoadJson(LIST_FILE);
    // The object test guards the indexing after it, because looking up a string key in a JSON
    // array or number throws.
    if (!index || !index->is_object() || !(*index)["themes"].is_array()) {
        engine::Log::Error(std::string(LIST_FILE) +
                           ": must list the theme files under \"themes\"; levels keep their own colours");
        return list;
    }
    // An overlong list is refused whole, not cut short: 65 entries give no themes at all.
    if (const size_t n = (*index)["themes"].size(); n > MAX_THEMES) {
        engine::Log::Error(std::string(LIST_FILE) + ": themes: has " + std::to_string(n) +
                           " entries; at most " + std::to_string(MAX_THEMES) +
                           "; levels keep their own colours");
        return list;
    }
    if (auto per = index->find("changePerLevels"); per != index->end()) {
        // A value out of range is logged and the default of 5 stays; the themes are loaded all the
        // same.
        if (const std::optional<int> n = material_json::ReadWhole(*per, 1, StoredValues::MAX_LEVEL)) {
            list.changePerLevels = *n;
        } else {
            engine::Log::Error(std::string(LIST_FILE) +
                               ": changePerLevels: must be a whole number from 1 to " +
                               std::to_string(StoredValues::MAX_LEVEL));
        }
    }
    for (const auto& entry : (*index)["themes"]) {
        // The string test has to stand first, as get<std::string> throws on any other type.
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
        // A skipped file leaves no gap, so later themes move up. With files a, b, c and b
        // unreadable the list is a, c, and BuildColorTheme gives a level with theme 1 the entry at
        // 1 % 2 = 1, which is c.
        if (theme) list.themes.push_back(*theme);
    }
    return list;
}
