#pragma once

#include "engine/core/event.h"
#include "render/base_react.h"

// Blips once when the rope is attached at the far pole.
class EventReact : public BaseReact {
public:
    bool registerToConnectToPole = true;

    virtual void ConnectToPole() { React(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventHandle subscription = 0;
};
