#pragma once

#include <algorithm>
#include <vector>

#include "engine/graphics/renderer.h"

namespace engine {

// Builds a closed-sided tube of `sides` around a polyline into out: points x
// (sides + 1) vertices (the seam is doubled for the uvs), capped at neither
// end. Frames are carried along the line so the tube does not twist. The same
// point count reuses the mesh's storage and indices.
void BuildTube(const std::vector<Vector3>& points, float radius, int sides, Mesh& out);

// The rope: a tube through points given every frame (world space), in the
// material's colour.
class TubeRenderer : public Renderer {
public:
    float radius = 0.05f;
    int sides = 6;

    // Copies the points; call each frame the rope moves.
    void SetPoints(const std::vector<Vector3>& points);
    void SetPoints(const Vector3* points, int count);
    // Room for this many points, so that a line that grows point by point does not reallocate.
    void ReservePoints(int count) { points.reserve(static_cast<size_t>(std::max(0, count))); }
    const std::vector<Vector3>& Points() const { return points; }
    const Mesh& TubeMesh() const { return mesh; }

    void Collect(RenderQueue& queue) override;

private:
    std::vector<Vector3> points;
    Mesh mesh{"Tube"};
    bool dirty = true;
};

}  // namespace engine
