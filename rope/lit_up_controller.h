#pragma once

#include <vector>

#include "engine/core/math.h"
#include "rope/light_up_puzzle.h"

namespace engine {
class Collider;
}  // namespace engine
class Deactivator;

// Runs a light-up puzzle: the bulbs light while the rope touches them, a forbidden object puts
// them all out, and while every bulb is lit the goal pole shows (or slides in) and can be reached.
// For the first seconds every bulb lights as a hint of where they are; the hint solves nothing.
class LitUpController : public LightUpPuzzle {
public:
    bool hideUnhide = false;
    bool changePositionOnInvoke = false;
    engine::Vector3 poleOffsetPosition{0, 0, 0};

    void DeactivateAllWrappables();
    void ResetDeactivators();

    bool IsRopeAttached() const { return ropeAttached; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

protected:
    void OnContacts(const std::vector<engine::RopeContact>& contacts) override;
    void TouchedOther(engine::GameObject& object) override;

private:
    void RopeAttached();
    void FindPole();
    void MovePoleToward(const engine::Vector3& target);

    std::vector<Deactivator*> deactivators;
    engine::GameObject* finalPole = nullptr;
    engine::Collider* poleCollider = nullptr;
    engine::Vector3 poleStartPosition{0, 0, 0};
    engine::Vector3 poleEndPosition{0, 0, 0};
    bool ropeAttached = false;
    engine::EventHandle attachSubscription = 0;
    // Per report: the forbidden objects the rope touches now, and those shown touched.
    std::vector<char> forbiddenTouched;
    std::vector<char> forbiddenShown;
};
