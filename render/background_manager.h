#pragma once

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

// Carries the themed backdrop's horizon colour ("_ColorMid") into the fog
// backdrop ("_FogColor"), once everything of the scene has taken its theme.
class BackgroundManager : public engine::Behaviour {
public:
    static constexpr const char* COLOR_MID = "_ColorMid";
    static constexpr const char* FOG_COLOR = "_FogColor";

    engine::Ref<engine::GameObject> fogBackground;    // authored
    engine::Ref<engine::GameObject> planeBackground;  // authored

    // The copy itself (the end of the start frame runs it).
    void MatchFogToBackdrop();

protected:
    void Start() override;

private:
    engine::Coroutine AfterFrame();
};
