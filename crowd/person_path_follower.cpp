/*
 * Takes one person from joining a rope to either landing or dying on it. Init sets the speeds,
 * group and callback and readies the controller and mesh manager. On the path NormalMove places
 * the body and Rotate turns it, then DropOff asks the current landing area for a slot, tweens
 * there and reports through landedCallback. BobOut is the other way off: the person dies and
 * removedFromRope is raised. The parameterless Reset drops group and callback, so Init must run
 * again before another landing can be reported.
 */
#include "crowd/person_path_follower.h"

#include "crowd/group_manager.h"
#include "crowd/landing_area.h"
#include "crowd/person_controller.h"
#include "crowd/person_mesh_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "frame/game_config.h"

// Init skips whichever of these references is still null, so they need to be found or assigned
// before it runs.
void PersonPathFollower::Awake() {
    isRotatingInZ = GameConfig::ZROTATION;
    if (!collider) collider = GetComponent<engine::Collider>();
    if (!personController) personController = GetComponent<PersonController>();
    if (!personMeshManager) personMeshManager = GetComponent<PersonMeshManager>();
}

void PersonPathFollower::Init(GroupManager* group, Person* p, const SendPerson& callback) {
    if (GameConfig::NEWBETTERFPS) {
        baseSpeed = 20;
        moveSpeed = 10;
        maxMoveSpeed = 40;
        indexCoefficient = 0.5f;
    } else {
        baseSpeed = 80;
        moveSpeed = 80;
        maxMoveSpeed = 100;
        indexCoefficient = 2;
    }
    if (collider) collider->SetEnabled(true);
    myGroup = group;
    myPerson = p;
    landedCallback = callback;
    // Height of the grip above the body's origin. NormalMove subtracts it so that the grip, not
    // the origin, lies on the path: with 1.5 here and a path height of 10, the body is placed at
    // 8.5.
    offsetY = attachedPoint ? attachedPoint->GetLocalPosition().y : 0;
    groundLayer = engine::LayerMask::NameToLayer("Ground");
    botLayer = engine::LayerMask::NameToLayer("Bot");
    if (personController) personController->Init();
    if (personMeshManager) personMeshManager->Init(p);
}

void PersonPathFollower::NormalMove() {
    MoveTo({pos.x, pos.y - offsetY, pos.z});
}

void PersonPathFollower::Reset(int index) {
    PathFollower::Reset(index);
    if (personController) personController->SetAnimations(PersonAnimation::Swing);
}

void PersonPathFollower::Reset() {
    detached = false;
    hasLanded = false;
    onRope = false;
    myGroup = nullptr;
    landedCallback = nullptr;
    engine::TweenManager::Get().KillTarget(&transform());
    rotator = {};
}

void PersonPathFollower::DropOff() {
    PathFollower::DropOff();
    if (collider) collider->SetEnabled(true);
    // Without a landing area the move below ends where it starts, but it still completes and so
    // still reports the landing.
    engine::Vector3 slot = transform().GetPosition();
    if (LandingArea* landing = LandingArea::Current.Get()) {
        slot = landing->PersonLand(myPerson);
        landing->UpdateBubbleWhenUnderMaxNumberOfPeople();
    } else {
        engine::Log::Warning("No landing area in the level; the person stays where it left the rope");
    }
    engine::Transform& t = transform();
    // An earlier turn must not go on working against the landing turn.
    rotator.Kill();
    const float yaw = GameConfig::SETPLAYERPOSITIONSIDESORIGIN ? -90.0f : 90.0f;
    rotator = engine::Tweens::Rotate(t, engine::EulerDegrees({0, yaw, 0}), LANDING_TURN_TIME);
    engine::Tweens::Move(t, slot, LANDING_MOVE_TIME)->OnComplete([this] {
        // The flag is set before the callback runs, so a landing is reported once until Reset
        // clears it.
        if (hasLanded) return;
        hasLanded = true;
        if (landedCallback) landedCallback(myPerson);
    });
}

void PersonPathFollower::Rotate(const engine::Vector3& current, const engine::Vector3& nextPos) {
    engine::Transform& t = transform();
    engine::Vector3 angles = t.GetEulerAngles();
    if (isRotatingInZ) {
        // Euler angles may come back as 0 to 360, so 350 is read as -10; otherwise a left lean
        // would look far beyond maxZRot.
        float roll = angles.z > 180 ? angles.z - 360 : angles.z;
        // The swing moves a fixed step per call and turns round only after passing the limit: with
        // a step of 3 and a limit of 10 it goes 0, 3, 6, 9, 12 and then back down to -12.
        if (isZRotIncreasing) {
            roll += changeInZRot;
            if (roll > maxZRot) isZRotIncreasing = false;
        } else {
            roll -= changeInZRot;
            if (roll < -maxZRot) isZRotIncreasing = true;
        }
        angles.z = roll;
        rotAfterZRot = angles;
        t.SetEulerAngles(angles);
    }
    const bool goingRight = nextPos.x - current.x > 0;
    // A turn starts only when the direction changes. Equal x counts as left, so a vertical stretch
    // turns a person who was facing right.
    if (goingRight == turnedRight) return;
    rotator =
        engine::Tweens::Rotate(t, engine::EulerDegrees({0, goingRight ? 90.0f : -90.0f, angles.z}), 0.2f);
    turnedRight = goingRight;
}

void PersonPathFollower::BobIn(float time) {
    if (personMeshManager) personMeshManager->BobIn(time);
}

void PersonPathFollower::BobOut(float /*time*/) {
    // Calls off a pop-in that is still waiting, so a person hit while scaled to zero becomes
    // visible for the death.
    if (personMeshManager) personMeshManager->ScaleOutMesh();
    if (collider) collider->SetEnabled(false);
    // Subtractor ignores followers that are not on the rope, so this person cannot be counted
    // against a gate again.
    onRope = false;
    if (personController) personController->Dead();
    // (An enemy's kill files its victim for revival itself, so the controller's death does not.)
    if (myPerson) removedFromRope.Invoke(myPerson);
}

void PersonPathFollower::Dead() {
    if (collider) collider->SetEnabled(false);
}

void PersonPathFollower::UnDead() {
    if (collider) collider->SetEnabled(true);
}
