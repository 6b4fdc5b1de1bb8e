#pragma once

#include <string>

#include "engine/core/component.h"

// A hazard on the rope's course: every person who slides into it is taken off the rope and dies.
class SawBlade : public engine::Behaviour {
public:
    std::string personTag = "Person";
    std::string groupTag = "Group";
    int count = 0;  // people removed

    void OnTriggerEnter(engine::Collider& other) override { Cut(other); }
    void OnTriggerStay(engine::Collider& other) override { Cut(other); }

private:
    void Cut(engine::Collider& other);
};
