#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"

// Tells whoever waits for it that the rope has been attached at the far pole.
class EventCaller : public engine::Behaviour {
public:
    static engine::Event<> connectToPole;

    void ConnectToPole() { connectToPole.Invoke(); }
};
