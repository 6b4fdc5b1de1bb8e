/*
 * Leaves a splat in the world and takes it back for reuse. Awake records the parent and local
 * pose, Create detaches the splat and grows it, and Retract returns it to that parent and pose.
 */
#include "render/splatter.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

void Splatter::Awake() {
    owner = transform().GetParent();
    localPosition = transform().GetLocalPosition();
    localRotation = transform().GetLocalRotation();
}

void Splatter::Create() {
    // A splat that already marks an earlier death of its (pooled) owner starts again under it.
    if (owner && transform().GetParent() != owner.Get()) {
        transform().SetParent(owner.Get(), false);
        transform().SetLocalPosition(localPosition);
        transform().SetLocalRotation(localRotation);
    }
    mesh = GetComponent<engine::Renderer>();
    if (mesh) mesh->SetEnabled(true);
    // Detached with its world pose kept, so the owner can move on without it.
    transform().SetParent(nullptr, true);
    engine::Vector3 p = transform().GetPosition();
    // Only lowered, never raised: with groundHeight 0, a splat at 3 drops to 0 and one at -1
    // stays.
    if (p.y > groundHeight) {
        p.y = groundHeight;
        transform().SetPosition(p);
    }
    // A growth still running from an earlier Create would write over the zero scale set next.
    engine::TweenManager::Get().KillTarget(&transform());
    transform().SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(transform(), engine::Vector3{2, 2, 1}, growTime);
}

void Splatter::Retract() {
    engine::TweenManager::Get().KillTarget(&transform());
    if (engine::Transform* o = owner.Get()) {
        transform().SetParent(o, false);
        transform().SetLocalPosition(localPosition);
        transform().SetLocalRotation(localRotation);
    }
    transform().SetLocalScale({0, 0, 0});
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(false);
}
