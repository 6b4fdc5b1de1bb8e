#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/gradient.h"
#include "engine/graphics/material.h"
#include "render/colored_object_names.h"

// One row of a theme: the material of one kind of object.
struct ColoredObjectMaterial {
    ColoredObjectNames objectName = ColoredObjectNames::Person;
    engine::MaterialPtr material;
};

// One colour theme: what the camera clears to, the light, the fog, the spark
// colours and a material per kind of themed object. Themes are data; the level
// scene's colour manager is given the list it cycles through.
class ColorConfigScriptableObject {
public:
    std::string name;
    engine::Color cameraBackgroundColor{0.55f, 0.78f, 0.95f, 1};
    engine::Color lightingColor{1, 0.957f, 0.839f, 1};
    engine::Color fogColor{0.75f, 0.85f, 0.95f, 1};
    std::vector<ColoredObjectMaterial> coloredObjectMaterials;  // each kind at most once
    engine::Gradient particleGradient;

    // The row's material for a kind, or null when the theme has none.
    engine::MaterialPtr Find(ColoredObjectNames kind) const;
};

using ColorConfigPtr = std::shared_ptr<ColorConfigScriptableObject>;
