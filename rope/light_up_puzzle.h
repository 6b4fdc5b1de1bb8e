#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class GameObject;
class RopeSolver;
struct RopeContact;
}  // namespace engine
class Wrappable;

// What the light-up puzzles share: bulbs that follow the rope's contact report, the start hint
// that lights them all for a few seconds of real time (and solves nothing), and the solved state
// with onFinish raised each time it turns solved.
class LightUpPuzzle : public engine::Behaviour {
public:
    std::vector<Wrappable*> wrappables;
    engine::Event<> onFinish;
    float startLightUpTime = 3;

    bool IsSolved() const { return solved; }
    bool IsHinting() const { return startLitUp; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnContacts(const std::vector<engine::RopeContact>& contacts) = 0;
    // Starts the hint; the touch marks follow the bulb list as it is now.
    void StartHint();
    // Marks the bulbs the report's touching contacts reach; any other object touched goes to
    // TouchedOther.
    void MarkTouches(const std::vector<engine::RopeContact>& contacts);
    virtual void TouchedOther(engine::GameObject& /*object*/) {}
    // Lights the marked bulbs and puts out the rest (all of them with `dark`), switching only
    // those that change, so a rope lying still costs nothing.
    void ApplyTouches(bool dark);
    // Solved once every bulb is lit, outside the hint and while `possible`; true when it just
    // turned solved (onFinish has been raised).
    bool UpdateSolved(bool possible);

    engine::RopeSolver* solver = nullptr;
    bool startLitUp = false;
    bool solved = false;

private:
    engine::Coroutine Hint();
    bool Touch(const engine::GameObject* object);

    engine::EventHandle subscription = 0;
    std::vector<char> touched;
};
