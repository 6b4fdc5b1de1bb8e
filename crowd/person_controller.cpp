#include "crowd/person_controller.h"

#include <algorithm>
#include <cmath>

#include "crowd/path_manager.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/character_controller.h"
#include "frame/game_config.h"
#include "render/splatter.h"

const char* PersonController::AnimationStateName(PersonAnimation p) {
    switch (p) {
        case PersonAnimation::Swing:
            return "playerswing";
        case PersonAnimation::Run:
            return "playerrun";
        case PersonAnimation::Win:
            return "playerwin";
        case PersonAnimation::Idle:
            return "playeridle";
    }
    return "playerrun";
}

void PersonController::Awake() {
    if (!ppf) ppf = GetComponent<PersonPathFollower>();
    if (vfx) vfxLocalPosition = vfx->transform().GetLocalPosition();
}

engine::GameObject* PersonController::FindTower() {
    // A gate may add hundreds of people in one step: keep the tower once found
    // instead of searching the scene for every one of them.
    static engine::Ref<engine::GameObject> cached;
    if (!cached || !cached->CompareTag("Tower")) cached = engine::GameObject::FindWithTag("Tower");
    return cached.Get();
}

void PersonController::Init() {
    moveSpeed = startMoveSpeed;
    const bool sides = GameConfig::SETPLAYERPOSITIONSIDESORIGIN;
    staticTarget.x = sides ? -PathManager::landPosition.x : PathManager::landPosition.x;

    // A uniform point on the unit sphere, folded toward the crowd's own side.
    const float z = engine::Random::Range(-1.0f, 1.0f);
    const float a = engine::Random::Range(0.0f, 2 * engine::Mathf::PI);
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    engine::Vector3 u{r * std::cos(a), r * std::sin(a), z};
    const float x = sides ? std::clamp(u.x, 0.0f, 1.0f) : std::clamp(u.x, -1.0f, 0.0f);
    targetOnSphere = staticTarget + engine::Vector3{x, u.y, std::clamp(u.z, 0.2f, 0.8f)} * combatRadius;

    tower = FindTower();

    useRiggedMesh = GameConfig::USERIGGEDMESH;
    if (!animatedMeshes.empty()) {
        anim = animatedMeshes[0].anim;
        mesh = animatedMeshes[0].mesh;
    }
    CanShowAnimations(useRiggedMesh);
}

void PersonController::SetAnimations(PersonAnimation p) {
    currentAnim = p;
    if (anim) anim->Play(AnimationStateName(p));
}

void PersonController::CanShowAnimations(bool canShow) {
    if (anim) anim->SetEnabled(canShow);
    if (mesh) mesh->SetEnabled(canShow);
}

void PersonController::IncreaseRank() {
    // Ranks beyond the authored models keep the last one.
    if (rank >= static_cast<int>(animatedMeshes.size())) return;
    ++rank;
    if (sparklePS) sparklePS->Play();
    for (AnimatedMesh& m : animatedMeshes) {
        if (m.anim) m.anim->SetEnabled(false);
        if (m.mesh) m.mesh->SetEnabled(false);
    }
    anim = animatedMeshes[rank - 1].anim;
    mesh = animatedMeshes[rank - 1].mesh;
    SetAnimations(currentAnim);
    CanShowAnimations(true);
}

void PersonController::Dead() {
    isDead = true;
    if (vfx) {
        // The effect plays where the person died, detached so it does not move with it.
        engine::Transform& v = vfx->transform();
        v.SetParent(nullptr, true);
        v.SetPosition(transform().GetPosition() + vfxLocalPosition);
        vfx->Play();
    }
    PaintSplatter();
}

void PersonController::MoveToObject(engine::GameObject& target) {
    if (useCharacterController) {
        CharacterControllerConstantSpeedMove();
        return;
    }
    MoveToPoint(target.transform().GetPosition());
}

void PersonController::MoveToPoint(const engine::Vector3& goal) {
    engine::Transform& t = transform();
    if (t.GetParent()) {
        TranslateMove(goal);
        engine::Vector3 look = goal - t.GetPosition();
        if (glm::length(look) > 1e-5f) t.LookAt(goal);
        return;
    }
    // A root stands exactly where it is put: the step and the turn towards the
    // goal go to the transform in one call.
    const engine::Vector3 here =
        engine::MoveTowards(t.GetPosition(), goal, moveSpeed * engine::Time::DeltaTime());
    engine::Quaternion facing;
    if (glm::length(goal - here) > 1e-5f && engine::Transform::LookRotation(here, goal, {0, 1, 0}, facing)) {
        t.SetPositionAndRotation(here, facing);
    } else {
        t.SetPosition(here);
    }
}

void PersonController::MoveToTarget(engine::GameObject& target) {
    if (!isDead) MoveToObject(target);
}

void PersonController::MoveInFormation(const engine::Vector3& anchor) {
    if (isDead) return;
    if (useCharacterController) {
        CharacterControllerConstantSpeedMove();
        return;
    }
    engine::Vector3 goal = anchor + formationOffset;
    goal.y = transform().GetPosition().y;
    MoveToPoint(goal);
}

void PersonController::MoveToTower() {
    if (isDead && movedToTower) return;
    moveSpeed = 3 * startMoveSpeed;
    if (tower) MoveToObject(*tower);
}

void PersonController::RotateTransform(const engine::Quaternion& rot) {
    transform().SetRotation(rot);
}

void PersonController::AddCharacterController() {
    if (!characterController) characterController = &gameObject().AddComponent<engine::CharacterController>();
    characterController->SetEnabled(true);
    characterController->center = {0, 0.94f, 0};
    characterController->height = 4;
    useCharacterController = true;
}

void PersonController::TranslateMove(const engine::Vector3& target) {
    engine::Transform& t = transform();
    t.SetPosition(engine::MoveTowards(t.GetPosition(), target, moveSpeed * engine::Time::DeltaTime()));
}

void PersonController::TranslateMove(engine::GameObject& target) {
    TranslateMove(target.transform().GetPosition());
}

void PersonController::CharacterControllerConstantSpeedMove() {
    if (!characterController) return;
    const float dt = engine::Time::DeltaTime();
    const engine::Vector3 p = transform().GetPosition();
    engine::Vector3 v{(staticTarget.x - p.x) * dt * 9, 0, (staticTarget.z - p.z) * dt * 9};
    if (glm::length(v) > 1) v = glm::normalize(v);
    characterController->Move(v);
}

void PersonController::PaintSplatter() {
    if (!splatter) return;
    // People die on the rope as well as on the ground; the splat marks the ground they land on.
    splatter->groundHeight = PathManager::landPosition.y + 0.03f;
    splatter->Create();
}

void PersonController::Reset() {
    // A pooled person's splat of an earlier level goes with the level.
    if (splatter) splatter->Retract();
    moveSpeed = startMoveSpeed;
    isDead = false;
    movedToTower = false;
    fightTarget = nullptr;
    formationOffset = {0, 0, 0};
    // A shooting level's fight gave its people a character controller, which
    // stays on them once removed from their moves; back in the pool it would
    // go on colliding on the rope of every later level.
    useCharacterController = false;
    if (characterController) characterController->SetEnabled(false);
}
