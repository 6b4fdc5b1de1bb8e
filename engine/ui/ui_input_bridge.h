#pragma once

#include "engine/core/world.h"

namespace engine {

// Hands the frame's pointer from the input system to the UI event system, once
// per frame after the input poll. Add it after the InputSystem.
class UIInputBridge : public EngineSystem {
public:
    void BeginFrame() override;
};

}  // namespace engine
