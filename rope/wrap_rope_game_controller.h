#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class RopeSolver;
struct RopeContact;
}  // namespace engine
class Wrappable;

// The plain light-up puzzle: its bulbs follow the rope, and lighting all of them at once raises
// onFinish. No forbidden objects, no goal pole.
class WrapRopeGameController : public engine::Behaviour {
public:
    std::vector<Wrappable*> wrappables;
    engine::Event<> onFinish;  // raised each time every bulb becomes lit
    float startLightUpTime = 3;

    bool IsSolved() const { return solved; }
    bool IsHinting() const { return startLitUp; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Coroutine StartHint();
    void OnContacts(const std::vector<engine::RopeContact>& contacts);

    engine::RopeSolver* solver = nullptr;
    engine::EventHandle subscription = 0;
    bool startLitUp = false;
    bool solved = false;
    std::vector<char> touched;
};
