#pragma once

#include <string>

#include "engine/graphics/material.h"
#include "render/base_react.h"

class Effector;

// A gate that shows a plain colour until the rope end passes through it, then glows in its themed
// colour: for good only when the blip's flash is off, as a flash otherwise.
class PseudoColor : public BaseReact {
public:
    engine::MaterialPtr normalColor;
    Effector* effector = nullptr;
    std::string ropeEnd = "Player";
    engine::MaterialPtr glowColor;
    bool updated = false;

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
