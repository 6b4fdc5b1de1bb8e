/*
 * Sweeps a ring of vertices along a polyline to make a tube mesh and draws it. SetPoints stores
 * the line and raises dirty; the next Collect rebuilds the mesh through BuildTube, lowers the flag
 * and queues it with an identity matrix, as the points are in world space already. Radius and
 * sides are read during that build, so a later change to them shows only once SetPoints is called
 * again.
 */
#include "engine/graphics/tube_renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BuildTube(const std::vector<Vector3>& pts, float radius, int sides, Mesh& out) {
    sides = std::max(3, sides);
    const size_t n = pts.size();
    const size_t ring = static_cast<size_t>(sides) + 1;
    out.colors.clear();
    out.boneWeights.clear();
    // A single point has no direction to sweep along; the emptied mesh makes Collect queue
    // nothing.
    if (n < 2) {
        out.positions.clear();
        out.normals.clear();
        out.uvs.clear();
        out.indices.clear();
        out.RecalculateBounds();
        out.MarkChanged();
        return;
    }
    out.positions.resize(n * ring);
    out.normals.resize(n * ring);
    out.uvs.resize(n * ring);

    Vector3 prevTangent(0), normal(0);
    float along = 0;
    for (size_t i = 0; i < n; ++i) {
        // Inner points take the direction from the neighbour before to the neighbour after, the
        // two ends that of their only segment.
        Vector3 d = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
        float len = glm::length(d);
        // Coincident neighbours give no direction, so the previous tangent, or +x at the start,
        // avoids a division by zero.
        Vector3 t = len > 1e-9f ? d / len : (i > 0 ? prevTangent : Vector3(1, 0, 0));
        if (i == 0) {
            // The reference must not be parallel to the tangent or the cross product vanishes, so
            // +x replaces +y on a nearly upright line.
            Vector3 ref = std::abs(t.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
            normal = glm::normalize(glm::cross(glm::cross(t, ref), t));
        } else {
            // Parallel transport: keep the previous normal, minus its part along the new tangent.
            normal -= t * glm::dot(normal, t);
            float nl = glm::length(normal);
            if (nl < 1e-6f) {
                Vector3 ref = std::abs(t.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0);
                normal = glm::cross(glm::cross(t, ref), t);
                nl = glm::length(normal);
            }
            normal /= nl;
            along += glm::length(pts[i] - pts[i - 1]);
        }
        prevTangent = t;
        Vector3 binormal = glm::cross(t, normal);
        // With 6 sides, s = 0 and s = 6 share a place but carry u = 0 and u = 1.
        for (int s = 0; s <= sides; ++s) {
            float a = static_cast<float>(s) / sides * 2 * Mathf::PI;
            Vector3 dir = normal * std::cos(a) + binormal * std::sin(a);
            size_t k = i * ring + s;
            out.positions[k] = pts[i] + dir * radius;
            out.normals[k] = dir;
            out.uvs[k] = {static_cast<float>(s) / sides, along};
        }
    }
    // Two triangles per side and segment: 10 points with 6 sides want 9 * 6 * 6 = 324 indices.
    const size_t want = (n - 1) * sides * 6;
    if (out.indices.size() != want) {
        out.indices.resize(want);
        size_t w = 0;
        for (size_t i = 0; i + 1 < n; ++i) {
            for (int s = 0; s < sides; ++s) {
                uint32_t a = static_cast<uint32_t>(i * ring + s), b = a + 1;
                uint32_t c = static_cast<uint32_t>(a + ring), d = c + 1;
                out.indices[w++] = a;
                out.indices[w++] = b;
                out.indices[w++] = d;
                out.indices[w++] = a;
                out.indices[w++] = d;
                out.indices[w++] = c;
            }
        }
        out.OrientTrianglesToNormals();
    }
    out.RecalculateBounds();
    out.MarkChanged();
}

void TubeRenderer::SetPoints(const std::vector<Vector3>& p) {
    SetPoints(p.data(), static_cast<int>(p.size()));
}

void TubeRenderer::SetPoints(const Vector3* p, int count) {
    points.assign(p, p + std::max(0, count));
    dirty = true;
}

void TubeRenderer::Collect(RenderQueue& queue) {
    if (dirty) {
        BuildTube(points, radius, sides, mesh);
        dirty = false;
    }
    if (mesh.indices.empty()) return;
    queue.Add(mesh, DrawMaterial(), Matrix4x4(1.0f));
}

}  // namespace engine
