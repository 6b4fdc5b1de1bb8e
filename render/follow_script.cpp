/*
 * Moves its object along the enabled axes to the target's position plus offset.
 */
#include "render/follow_script.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

void FollowScript::Update() {
    engine::GameObject* target = FollowingObject.Get();
    if (!target) return;
    const engine::Vector3 t = target->transform().GetPosition();
    // Starting from its own position leaves the switched-off axes unchanged.
    engine::Vector3 p = transform().GetPosition();
    if (XAxis) p.x = t.x + XOffset;
    if (YAxis) p.y = t.y + YOffset;
    if (ZAxis) p.z = t.z + ZOffset;
    transform().SetPosition(p);
}
