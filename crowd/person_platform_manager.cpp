/*
 * Moves a waiting figure by running, falling into place or jumping onto the path. Init supplies
 * the run target and the callback, Move is called repeatedly until reachedPoint is set, and Jump
 * ends the sequence by calling back and deactivating the object.
 */
#include "crowd/person_platform_manager.h"

#include "crowd/path_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/tween/transform_tweens.h"

// If no object carries the tag, target keeps its previous value, which is the world origin by
// default.
void PersonPlatformManager::Init(std::function<void()> cb) {
    if (engine::GameObject* jump = engine::GameObject::FindWithTag("JumpPosition"))
        target = jump->transform().GetPosition();
    callback = std::move(cb);
    if (!anim) anim = GetComponentInChildren<engine::Animator>();
}

void PersonPlatformManager::FallTo(const engine::Vector3& p) {
    faller.Kill();
    faller = engine::Tweens::Move(transform(), p, fallTime);
}

void PersonPlatformManager::Jump(float jumpTime) {
    if (jumped) return;
    // A fall still in progress would pull against the jump, as both tween the same position.
    faller.Kill();
    if (anim) anim->Play("playerjump");
    // Without a path the figure jumps on the spot, so the chain still ends.
    const engine::Vector3 to =
        PathManager::PathCount() > 0 ? PathManager::PathPoint(0) : transform().GetPosition();
    jumped = true;
    engine::Tweens::Move(transform(), to, jumpTime)->OnComplete([this] {
        if (callback) callback();
        gameObject().SetActive(false);
    });
}

void PersonPlatformManager::Move() {
    if (reachedPoint) return;
    if (anim) anim->Play("playerrun");
    engine::Transform& t = transform();
    // The step is speed times frame time, so at speed 10 a frame of 0.02 seconds covers at most
    // 0.2 units.
    t.SetPosition(engine::MoveTowards(t.GetPosition(), target, speed * engine::Time::DeltaTime()));
    if (glm::length(t.GetPosition() - target) < 0.001f) reachedPoint = true;
}
