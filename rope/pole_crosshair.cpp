/*
 * Spins a crosshair mesh endlessly and grows or shrinks it on request. The spin is registered
 * under this component and the scaling under the mesh transform, so replacing a scale tween does
 * not stop the spin.
 */
#include "rope/pole_crosshair.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

void PoleCrosshair::Start() {
    if (!meshTransform) return;
    // A half turn every two seconds, started over from the start rotation each time.
    engine::Tweens::LocalRotateEuler(*meshTransform, engine::Vector3(0, 0, 180), 2.0f)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Restart)
        ->SetTarget(this);
}

void PoleCrosshair::ScaleUp() {
    if (!meshTransform) return;
    meshTransform->gameObject().SetActive(true);
    // A shrink still running would pull against the new growth, so it is dropped first.
    engine::TweenManager::Get().KillTarget(meshTransform);
    engine::Tweens::Scale(*meshTransform, maxScale, scaleTime)->SetTarget(meshTransform);
    scalingUp = true;
}

void PoleCrosshair::ScaleDown() {
    if (!meshTransform) return;
    engine::TweenManager::Get().KillTarget(meshTransform);
    engine::Transform* mesh = meshTransform;
    // The mesh is hidden only when the shrink completes, so it stays visible while it gets
    // smaller.
    engine::Tweens::Scale(*mesh, startScale, scaleTime)->SetTarget(mesh)->OnComplete([mesh] {
        mesh->gameObject().SetActive(false);
    });
    scalingUp = false;
}
