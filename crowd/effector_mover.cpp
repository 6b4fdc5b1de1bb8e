/*
 * Starts an endless linear tween that carries a gate from its start point to its end point and
 * back, each way taking moveTime.
 */
#include "crowd/effector_mover.h"

#include "engine/core/transform.h"
#include "engine/graphics/line_renderer.h"
#include "engine/tween/transform_tweens.h"

void EffectorMover::Start() {
    if (!isMoving) return;
    startPos = startPoint ? startPoint->GetPosition() : transform().GetPosition();
    // With no end point both ends are equal, and the gate stays at startPos.
    endPos = endPoint ? endPoint->GetPosition() : startPos;
    if (showLineRender && line)
        line->SetPositions(
            {startPos + engine::Vector3{0, 0, zOffSet}, endPos + engine::Vector3{0, 0, zOffSet}});
    transform().SetPosition(startPos);
    engine::Tweens::Move(transform(), endPos, moveTime)
        ->SetEase(engine::Ease::Linear)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}
