/*
 * Each change of scale first kills the tween running on the transform, so a pop-in cut short by
 * disabling cannot grow the hidden button back.
 */
#include "frame/pop_in_animation.h"

#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

void PopInAnimation::OnEnable() {
    engine::Transform& t = transform();
    engine::TweenManager::Get().KillTarget(&t);
    t.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(t, {1, 1, 1}, duration)->SetEase(engine::Ease::OutBack)->SetUpdate(true);
}

void PopInAnimation::OnDisable() {
    engine::Transform& t = transform();
    engine::TweenManager::Get().KillTarget(&t);
    t.SetLocalScale({0, 0, 0});
}
