#pragma once

#include "rope/light_up_puzzle.h"

// The plain light-up puzzle on the solver's object: its authored bulbs follow the rope, also
// during the hint, and lighting all of them at once raises onFinish. No forbidden objects, no
// goal pole.
class WrapRopeGameController : public LightUpPuzzle {
public:
    void Awake() override;
    void Start() override { StartHint(); }
    void Update() override { UpdateSolved(true); }

protected:
    void OnContacts(const std::vector<engine::RopeContact>& contacts) override;
};
