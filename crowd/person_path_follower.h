#pragma once

#include "crowd/color_types.h"
#include "crowd/path_follower.h"
#include "crowd/person.h"
#include "engine/core/event.h"
#include "engine/tween/tween_handle.h"

namespace engine {
class Collider;
}
class GroupManager;
class PersonController;
class PersonMeshManager;

// Moves one person along the rope, hanging below it by its hands, and hands it
// to the landing area when it passes the end of the path.
class PersonPathFollower : public PathFollower {
public:
    static constexpr float LANDING_MOVE_TIME = 0.2f;
    static constexpr float LANDING_TURN_TIME = 0.2f;
    // A gate or hazard took this person off the rope: it died there. The fight may
    // bring such people back to stand for a crowd larger than the pool.
    static inline engine::Event<Person*> removedFromRope;

    engine::Transform* attachedPoint = nullptr;
    SendPerson landedCallback;
    bool turnedRight = false;
    float offsetY = 0;
    GroupManager* myGroup = nullptr;
    int groundLayer = 0;
    int botLayer = 0;
    Person* myPerson = nullptr;
    bool detached = false;
    bool hasLanded = false;
    PersonController* personController = nullptr;
    PersonMeshManager* personMeshManager = nullptr;
    engine::Collider* collider = nullptr;
    bool isRotatingInZ = false;
    engine::Vector3 rotAfterZRot{0, 0, 0};
    bool isZRotIncreasing = true;
    float maxZRot = 10;
    float changeInZRot = 3;
    engine::TweenHandle rotator;

    void Init(GroupManager* group, Person* p, const SendPerson& callback);
    void NormalMove() override;
    void Reset(int index) override;
    void Reset();
    void DropOff() override;
    void Rotate(const engine::Vector3& current, const engine::Vector3& nextPos) override;
    void BobIn(float time);
    void BobOut(float time);
    void Dead();
    void UnDead();
    void ChangeColorTo(ColorTypes) {}

    void Awake() override;
};
