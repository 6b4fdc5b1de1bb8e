#pragma once

#include <vector>

#include "crowd/color_types.h"
#include "crowd/effector.h"

namespace engine {
class GameObject;
}

// Multiplies the size of every group that passes and recolours it.
class Multiplier : public Effector {
public:
    ColorTypes colorType = ColorTypes::Green;

    void Init() override;
    void GroupInit(engine::Collider& col) override;
    void EffectAsGroup(engine::Collider& col) override;

    int Effect(int input) const { return input * effectValue; }
    std::vector<engine::GameObject*> DoEffect(int count);
};
