#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

// Small relays that turn contacts into authored events.

// Fires onStep when an object with the given tag enters its trigger.
class TriggerScript : public engine::Behaviour {
public:
    engine::Event<> onStep;
    std::string tag = "Player";

protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

// Fires onStep when the rope end ("Player") starts touching its collider.
class ColliderEnterScript : public engine::Behaviour {
public:
    engine::Event<> onStep;

protected:
    void OnCollisionEnter(const engine::Collision& collision) override;
};

// Fires onExit when anything leaves its trigger.
class onTriggerExitScript : public engine::Behaviour {
public:
    engine::Event<> onExit;

protected:
    void OnTriggerExit(engine::Collider& other) override;
};

// Destroys its own object after a number of seconds of game time; a listener of such events.
class DestroyScript : public engine::Behaviour {
public:
    void Destroy(float timer);
};

// Marker components without behaviour.
class boundies : public engine::Behaviour {};
class TapController : public engine::Behaviour {};
