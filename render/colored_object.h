#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/material.h"
#include "render/colored_object_names.h"

namespace engine {
class Renderer;
}

// Marks an object as themed and names its kind. It takes the theme's material
// for that kind once, from the colour manager's painting at creation or at its
// own start; without a manager, or for a kind the theme lacks, the object keeps
// the look it was made with.
class ColoredObject : public engine::Behaviour {
public:
    ColoredObjectNames objectName = ColoredObjectNames::Person;
    engine::Ref<engine::Renderer> mesh;  // authored or found
    bool materialSet = false;

    // Takes the theme material of objectName, once.
    void SetMaterial();
    // Puts mat on the renderer; a null mat (a kind the theme lacks) keeps the current look.
    void SetMaterial(engine::MaterialPtr mat);
    // The theme's material for objectName; null without a manager.
    engine::MaterialPtr GetMaterial() const;
    void SetMyMesh(engine::Renderer* r);

protected:
    void Start() override;
};
