/*
 * Turns lists of points into camera-facing strips and queues them for drawing. Both renderers
 * gather world-space points into a scratch list, rebuild their own mesh from it for the queue's
 * camera position, and add it with an identity matrix because the vertices are already in world
 * space. The trail also ages and records its points while collecting, so its history advances only
 * when it is collected.
 */
#include "engine/graphics/line_renderer.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

void BuildRibbon(const std::vector<Vector3>& pts, const Vector3& eye, float startWidth, float endWidth,
                 const Color& startColor, const Color& endColor, Mesh& out) {
    const size_t n = pts.size();
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.colors.clear();
    out.boneWeights.clear();
    if (n < 2) {
        out.indices.clear();
        out.RecalculateBounds();
        out.MarkChanged();
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        // Inner points take their direction from both neighbours, which smooths the bends; the
        // first and last use the one segment they have.
        Vector3 a = pts[i > 0 ? i - 1 : 0], b = pts[std::min(i + 1, n - 1)];
        Vector3 dir = b - a;
        if (glm::dot(dir, dir) < 1e-12f) dir = Vector3(1, 0, 0);
        Vector3 toEye = eye - pts[i];
        // Perpendicular to both the line and the view direction, so the strip shows its flat side.
        // When the line points straight at the eye the cross product vanishes and a fixed up
        // vector stands in.
        Vector3 side = glm::cross(dir, toEye);
        float len = glm::length(side);
        side = len > 1e-9f ? side / len : Vector3(0, 1, 0);
        float f = static_cast<float>(i) / static_cast<float>(n - 1);
        // Halved because each point is pushed out by w to both sides.
        float w = (startWidth + (endWidth - startWidth) * f) * 0.5f;
        Color c = Lerp(startColor, endColor, f);
        Vector3 normal = len > 1e-9f ? glm::normalize(toEye) : Vector3(0, 0, -1);
        for (float s : {-1.0f, 1.0f}) {
            out.positions.push_back(pts[i] + side * (w * s));
            out.normals.push_back(normal);
            out.uvs.push_back({f, s > 0 ? 1.0f : 0.0f});
            out.colors.push_back(c);
        }
    }
    // The indices depend only on the number of points, so they are kept while it stays the same.
    // Three points give 12 indices: 0,1,3, 0,3,2, then 2,3,5, 2,5,4.
    const size_t want = (n - 1) * 6;
    if (out.indices.size() != want) {
        out.indices.clear();
        for (uint32_t i = 0; i + 1 < n; ++i) {
            uint32_t a = i * 2;
            out.indices.insert(out.indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
        }
    }
    out.RecalculateBounds();
    out.MarkChanged();
}

void LineRenderer::Collect(RenderQueue& queue) {
    if (positions.size() < 2) return;
    world.clear();
    if (useWorldSpace) {
        world.insert(world.end(), positions.begin(), positions.end());
    } else {
        for (const auto& p : positions)
            world.push_back(transform().TransformPoint(p));
    }
    BuildRibbon(world, queue.cameraPosition, startWidth, endWidth, startColor, endColor, mesh);
    queue.Add(mesh, DrawMaterialOr(DefaultTransparent()), Matrix4x4(1.0f));
}

void TrailRenderer::Collect(RenderQueue& queue) {
    const double now = Time::Now();
    // Points are stored oldest first, so expiry can stop at the first one still young enough.
    while (!points.empty() && now - points.front().born > time)
        points.erase(points.begin());
    if (emitting) {
        Vector3 p = transform().GetPosition();
        // A resting object adds no points, so its trail shrinks away as the old ones expire.
        if (points.empty() || glm::length(p - points.back().position) >= minVertexDistance) {
            points.push_back({p, now});
        }
    }
    if (points.size() < 2) return;
    // Newest first so the strip's start (full width) is at the object.
    strip.clear();
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        strip.push_back(it->position);
    BuildRibbon(strip, queue.cameraPosition, startWidth, endWidth, startColor, endColor, mesh);
    queue.Add(mesh, DrawMaterialOr(DefaultTransparent()), Matrix4x4(1.0f));
}

}  // namespace engine
