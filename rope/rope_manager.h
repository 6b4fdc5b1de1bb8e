#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class GameObject;
class Rope;
class RopeAttachment;
class RopeSolver;
class Transform;
struct RopeBlueprint;
}  // namespace engine
class RopeMaterialSetter;
class RopePoints;
class RopeTenser;

// The rope's look: drawing, path ready with nobody on the way, a group on its way.
enum class RopeState { active = 0, standby = 1, inactive = 2 };

// Owns the level's rope: picks the live one of the prepared ropes, binds its ends to the tenser and
// to the finger-driven end, holds the tension and switches the simulation off at the end.
class RopeManager : public engine::Behaviour {
public:
    float tension = 0;
    // The prepared ropes: 0 normal, 1 longer (boost), 2 lighter.
    std::vector<engine::GameObject*> ropes;
    RopeMaterialSetter* ropeMaterialSetter = nullptr;
    RopeTenser* ropeTenser = nullptr;
    engine::Transform* scalingCube = nullptr;
    // How far along x the reel starts for the longer rope: back by the extra rope it
    // holds at its resting tension, so that it starts where it would come to rest.
    float longerRopeTenserShift = -100;

    void ActivateLongerRope();
    virtual void Init();
    void SetUpRope(std::function<void()> ropeDone);
    void MoveTenser();
    void CalculateTension();
    bool RopeTooTense() const;
    bool RopeTenserColliding() const;
    void ChangeColorWithTension();
    void ChangeRopeColors(RopeState state);
    void StartSettingPoints();
    void TenserAtRestPosition();
    void DisableSolver();
    engine::Coroutine DisableSolverCoroutine();
    void HideRope();
    void GetRopeLeft();

    float Threshold() const { return threshold; }
    int RopeNumber() const { return ropeNumber; }
    engine::Rope* CurrentRope() const { return currentRope; }
    engine::RopeSolver* Solver() const { return solver; }
    RopePoints* Points() const { return ropePoints; }
    engine::RopeAttachment* TenserAttachment() const { return tenserAttachment; }
    engine::RopeAttachment* EndAttachment() const { return endAttachment; }

private:
    engine::RopeSolver* solver = nullptr;
    engine::Rope* currentRope = nullptr;
    engine::RopeAttachment* tenserAttachment = nullptr;
    engine::RopeAttachment* endAttachment = nullptr;
    engine::GameObject* ropeTenserObject = nullptr;
    std::string ropeTenserString = "RopeTenser";
    std::string ropeEndString = "Player";
    float threshold = 0.62f;
    RopePoints* ropePoints = nullptr;
    int ropeNumber = 0;
    float startPoleX = 0;
};
