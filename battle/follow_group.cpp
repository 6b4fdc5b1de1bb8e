/*
 * Glides bubbles toward the mean position of a crowd with a damped step per LateUpdate.
 * FollowPlayerGroup averages x alone, over a list picked once in Start, while FollowGroup averages
 * x and z of the enemies. The damping velocity is kept in moveVelocity between frames.
 */
#include "battle/follow_group.h"

#include <algorithm>
#include <cmath>

#include "battle/enemy_management.h"
#include "battle/landed_people.h"
#include "crowd/object_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

void FollowPlayerGroup::Start() {
    om = engine::FindObjectOfType<ObjectManager>(true);
    // The list is borrowed by address from its component, so objsOwner is stored beside it; MeanX
    // checks that reference before touching the list.
    if (playerBubble) {
        if (LandedPeople::Instance) {
            objs = &LandedPeople::Instance->peopleGameObjects;
            objsOwner = LandedPeople::Instance.Get();
        }
    } else if (auto* em = engine::FindObjectOfType<EnemyManagement>(true)) {
        objs = &em->enemies;
        objsOwner = em;
    }
}

float FollowPlayerGroup::MeanX() const {
    if (!objs || !objsOwner) return 0;
    float sum = 0;
    int n = 0;
    for (const auto& o : *objs) {
        if (!o || !o->ActiveInHierarchy()) continue;
        sum += o->transform().GetPosition().x;
        ++n;
    }
    // An empty crowd gives 0 instead of a division by zero, so the bubble drifts to the middle.
    return n > 0 ? sum / static_cast<float>(n) : 0;
}

void FollowPlayerGroup::LateUpdate() {
    desiredPosition = {MeanX(), followHeight, followDepth};
    engine::Transform& t = transform();
    t.SetPosition(engine::SmoothDamp(t.GetPosition(), desiredPosition, moveVelocity, dampTime,
                                     engine::Time::DeltaTime()));
}

void FollowGroup::LateUpdate() {
    if (!em) return;
    float sx = 0, sz = 0;
    int n = 0;
    for (const auto& o : em->enemies) {
        if (!o || !o->ActiveInHierarchy()) continue;
        const engine::Vector3 p = o->transform().GetPosition();
        sx += p.x;
        sz += p.z;
        ++n;
    }
    const float x = n > 0 ? sx / static_cast<float>(n) : 0;
    const float z = n > 0 ? sz / static_cast<float>(n) : 0;
    // Aims one unit short of the mean z: enemies at z = 10 and 14 give 11.
    desiredPosition = {x, OffsetY, z - 1};
    engine::Transform& t = transform();
    t.SetPosition(engine::SmoothDamp(t.GetPosition(), desiredPosition, moveVelocity, dampTime,
                                     engine::Time::DeltaTime()));
}
