#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/material.h"

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Renderer;
}  // namespace engine

// A light bulb of the light-up puzzle: lit while the rope touches it.
class Wrappable : public engine::Behaviour {
public:
    bool wrapped = false;
    engine::Color normalColor{0.2f, 0.2f, 0.8f, 1};
    engine::Color wrappedColor{0.9f, 0.9f, 0.2f, 1};
    engine::Renderer* mesh = nullptr;
    engine::MaterialPtr emmission;
    engine::MaterialPtr nonemission;
    engine::Renderer* bulb = nullptr;
    engine::GameObject* lightSprite = nullptr;

    void SetWrapped();
    void Reset();
    bool IsWrapped() const { return wrapped; }

    void Awake() override;

private:
    // The body's own copy of its material, recoloured as the bulb lights and goes out.
    engine::Material* localMaterial = nullptr;
};
