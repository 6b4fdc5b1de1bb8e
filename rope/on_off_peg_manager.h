#pragma once

#include "engine/core/component.h"

namespace engine {
class GameObject;
}

// A peg the player switches by tapping it: on, it carries the rope; off, the rope falls through.
// The tap collider stays on the peg's own object either way, so an off peg can be switched on.
class OnOffPegManager : public engine::Behaviour {
public:
    bool isOn = false;
    engine::GameObject* activePeg = nullptr;
    engine::GameObject* inactivePeg = nullptr;
    bool originallyTurnOn = false;

    void TurnOn();
    void TurnOff();
    void Toggle();
    // The on look (and its rope collider) is shown: the tutorial hides its hints meanwhile.
    bool IsActivePegShown() const;

    void Start() override;
};
