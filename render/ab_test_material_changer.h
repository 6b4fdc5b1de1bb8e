#pragma once

#include "engine/core/component.h"
#include "engine/graphics/material.h"

// Puts back an older material for players outside the A/B sample "PegColorBar".
class ABTestMaterialChanger : public engine::Behaviour {
public:
    static constexpr const char* SAMPLE = "PegColorBar";

    engine::MaterialPtr oldMaterial;  // authored

protected:
    void Awake() override;
};
