#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Image;
}

// The game's own on/off button for haptic feedback: the choice is stored and
// sets the haptics service's global switch, which gates every effect. The
// SDK's vibration value follows it (VibrationManager keeps the two together).
class VibrationsChangeUI : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;  // authored
    uint32_t onSprite = 0;             // authored
    uint32_t offSprite = 0;            // authored
    bool isOn = false;

    // The button's handler.
    void Toggle();

protected:
    void Start() override;

private:
    void Apply();
};
