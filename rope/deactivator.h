#pragma once

#include "engine/core/component.h"
#include "engine/graphics/material.h"

namespace engine {
class Renderer;
}
class RopeManager;

// A forbidden object of the light-up puzzle: while the rope touches it every bulb stays dark.
class Deactivator : public engine::Behaviour {
public:
    engine::Renderer* mesh = nullptr;
    engine::MaterialPtr regularMaterial;
    engine::MaterialPtr collisionMaterial;

    void Init();
    void EnterCollision();
    void ExitCollision();

    void Start() override { Init(); }

private:
    RopeManager* ropeManager = nullptr;
};
