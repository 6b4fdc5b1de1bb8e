#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/material.h"

// Colours and materials as the data files under assets/ write them. Every
// problem goes to `errors` as "<file>: <field>: <message>".
namespace material_json {

struct Problems {
    const std::string& file;
    std::vector<std::string>& errors;
    void Add(const std::string& field, const std::string& message) {
        errors.push_back(file + ": " + field + ": " + message);
    }
};

// A whole number within lo to hi; a larger one is refused, never cut down to
// fit an int.
std::optional<int> ReadWhole(const nlohmann::json& v, int lo, int hi);

// [r, g, b] or [r, g, b, a], each in 0..1.
std::optional<engine::Color> ReadColor(const nlohmann::json& v, const std::string& field, Problems& p);

// {"shader": "Lit", "color": [...], "colors": {"_FillColor": [...]}, "floats": {"_Offset": 0},
//  "texture": "sprite name"}; null (after a problem) when any part is bad.
engine::MaterialPtr ReadMaterial(const nlohmann::json& m, const std::string& name, const std::string& field,
                                 Problems& p);

}  // namespace material_json
