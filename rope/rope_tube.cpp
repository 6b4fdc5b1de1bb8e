#include "rope/rope_tube.h"

#include "engine/core/game_object.h"
#include "engine/graphics/tube_renderer.h"
#include "engine/rope/rope.h"

void RopeTube::Awake() {
    rope = GetComponent<engine::Rope>();
    tube = GetComponent<engine::TubeRenderer>();
}

void RopeTube::LateUpdate() {
    if (rope && tube && rope->ParticleCount() > 1) tube->SetPoints(rope->Positions());
}
