#include "rope/rope_tube.h"

#include "engine/core/game_object.h"
#include "engine/graphics/tube_renderer.h"
#include "engine/rope/rope.h"

void RopeTube::Awake() {
    rope = GetComponent<engine::Rope>();
    tube = GetComponent<engine::TubeRenderer>();
}

void RopeTube::LateUpdate() {
    if (!rope || !tube || rope->ParticleCount() < 2) return;
    // The reel holds the first particles; the drawn rope starts where it has come past the pole.
    const std::vector<engine::Vector3>& p = rope->Positions();
    const int n = static_cast<int>(p.size());
    int first = 0;
    while (first < n - 2 && p[static_cast<size_t>(first + 1)].x < hideBehindX)
        ++first;
    if (first > 0 && first < n - 2) ++first;  // the crossing segment would reach back behind the pole
    tube->ReservePoints(n);  // the drawn part grows a point at a time while the rope is drawn
    tube->SetPoints(p.data() + first, n - first);
}
