#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"

namespace engine {
class Collider;
class GameObject;
class RopeSolver;
struct RopeContact;
}  // namespace engine
class Deactivator;
class Wrappable;

// Runs a light-up puzzle: the bulbs light while the rope touches them, a forbidden object puts
// them all out, and while every bulb is lit the goal pole shows (or slides in) and can be reached.
// For the first seconds every bulb lights as a hint of where they are; the hint solves nothing.
class LitUpController : public engine::Behaviour {
public:
    engine::Event<> onFinish;  // raised each time the puzzle becomes solved
    bool hideUnhide = false;
    bool changePositionOnInvoke = false;
    engine::Vector3 poleOffsetPosition{0, 0, 0};
    float startLightUpTime = 3;

    void DeactivateAllWrappables();
    void ResetDeactivators();

    bool IsSolved() const { return solved; }
    bool IsHinting() const { return startLitUp; }
    bool IsRopeAttached() const { return ropeAttached; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    engine::Coroutine StartHint();
    void OnContacts(const std::vector<engine::RopeContact>& contacts);
    void RopeAttached();
    void FindPole();
    void MovePoleToward(const engine::Vector3& target);
    bool EveryBulbLit() const;

    engine::RopeSolver* solver = nullptr;
    std::vector<Wrappable*> wrappables;
    std::vector<Deactivator*> deactivators;
    engine::GameObject* finalPole = nullptr;
    engine::Collider* poleCollider = nullptr;
    engine::Vector3 poleStartPosition{0, 0, 0};
    engine::Vector3 poleEndPosition{0, 0, 0};
    bool startLitUp = false;
    bool solved = false;
    bool ropeAttached = false;
    engine::EventHandle contactSubscription = 0;
    engine::EventHandle attachSubscription = 0;
    // Per report: what the rope touches now, applied only where it changed.
    std::vector<char> bulbTouched;
    std::vector<char> forbiddenTouched;
    std::vector<char> forbiddenShown;
};
