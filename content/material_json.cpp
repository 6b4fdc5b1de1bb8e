/*
 * Reads whole numbers, colours and materials out of JSON and refuses a bad value instead of
 * bending it into range. A refusal comes back as nullopt or null; ReadColor and ReadMaterial also
 * add a message to Problems, while ReadWhole does not, so its caller has to report. ReadMaterial
 * stops at its first problem, which means a half-filled material is never returned and a second
 * mistake shows up only once the first is gone.
 */
#include "content/material_json.h"

#include <cmath>

#include "engine/graphics/texture_registry.h"

namespace material_json {

namespace {

std::optional<engine::ShaderKind> ShaderFromName(const std::string& name) {
    // A new shader kind has to be added here to be readable from a file, and to the message in
    // ReadMaterial that lists the names.
    static constexpr engine::ShaderKind KINDS[] = {
        engine::ShaderKind::Lit,         engine::ShaderKind::LitFill,    engine::ShaderKind::Unlit,
        engine::ShaderKind::Transparent, engine::ShaderKind::Additive,   engine::ShaderKind::Outline,
        engine::ShaderKind::Gradient,    engine::ShaderKind::FogGradient};
    for (engine::ShaderKind k : KINDS) {
        if (name == engine::ShaderKindName(k)) return k;
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> ReadWhole(const nlohmann::json& v, int lo, int hi) {
    // The JSON parser stores non-negative whole numbers as unsigned, so they are compared at full
    // width before any cast. With a range of 1 to 1000, 4294967297 is refused, though cut down to
    // 32 bits it would be 1. A number written as 2.0 is a float and is refused further down.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        // The lower limit is compared only when positive: a negative one would turn into a huge
        // number as unsigned, and no unsigned value can lie below it anyway.
        if (u > static_cast<uint64_t>(hi) || (lo > 0 && u < static_cast<uint64_t>(lo))) return std::nullopt;
        return static_cast<int>(u);
    }
    if (!v.is_number_integer()) return std::nullopt;
    const auto s = v.get<int64_t>();
    if (s < lo || s > hi) return std::nullopt;
    return static_cast<int>(s);
}

std::optional<engine::Color> ReadColor(const nlohmann::json& v, const std::string& field, Problems& p) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
        p.Add(field, "must be [r, g, b] or [r, g, b, a]");
        return std::nullopt;
    }
    // Alpha starts at 1, so a colour of three channels is opaque.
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

// Here `kind` is the name given to the new material; the shader is chosen by the "shader" field,
// and is Lit when that is left out.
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
        // The names are passed on as they stand; only the colours are checked.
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
            // The type is tested first because get<float>() throws on a value that is not a
            // number. The finite test catches numbers too large for a float, such as 1e300.
            if (!value.is_number() || !std::isfinite(value.get<float>())) {
                p.Add(field + ".floats." + name, "must be a number");
                return nullptr;
            }
            material->SetFloat(name, value.get<float>());
        }
    }
    if (auto it = m.find("texture"); it != m.end()) {
        if (!it->is_string() || it->get<std::string>().empty()) {
            p.Add(field + ".texture", "must be the name of a sprite");
            return nullptr;
        }
        // A sprite that is not there (no generated assets) draws plain white.
        material->SetTexture("_MainTex", engine::TextureRegistry::FindByName(it->get<std::string>()));
    }
    return material;
}

}  // namespace material_json
