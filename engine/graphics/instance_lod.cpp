/*
 * Decides on the CPU which instances of a draw are worth sending and at which level of detail. One
 * view, built from the camera's matrices, serves the test of each instance: its bounding sphere is
 * checked against six frustum planes, then its height on screen against the mesh's threshold.
 * Survivors fill one output array from both ends, so a single buffer carries both groups. A
 * separate step can squeeze matrices that only turn about y into two vectors each.
 */
#include "engine/graphics/instance_lod.h"

#include <algorithm>
#include <cmath>

namespace engine {

InstanceView InstanceView::From(const Matrix4x4& view, const Matrix4x4& projection,
                                const Vector3& cameraPosition, int screenHeight) {
    InstanceView v;
    v.viewProj = projection * view;
    v.cameraPosition = cameraPosition;
    const bool perspective = projection[3][3] == 0.0f;
    // With projection[1][1] = 2 and a screen 1000 pixels high this is 1000; dividing it by the
    // distance gives the pixels one unit covers there.
    v.pixelsPerUnit = perspective ? projection[1][1] * static_cast<float>(screenHeight) * 0.5f : 0.0f;
    return v;
}

InstanceSplit SplitInstances(const InstanceView& view, const Mesh& mesh, const Matrix4x4* matrices,
                             const Vector4* values, int count, Matrix4x4* outMatrices, Vector4* outValues) {
    InstanceSplit split;
    const Bounds& b = mesh.GetBounds();
    const float meshRadius = glm::length(b.extents);
    const float meshHeight = b.Size().y;
    const bool hasFar =
        mesh.lod && !mesh.lod->indices.empty() && mesh.lodPixelHeight > 0 && view.pixelsPerUnit > 0;
    // Rows of the clip matrix give the six planes (Gribb and Hartmann), normalised once per draw.
    const Matrix4x4 m = glm::transpose(view.viewProj);
    // Inside the view -w <= x <= w holds in clip space, and likewise for y and z, so each plane's
    // normal points inwards and a point outside gives a negative value.
    Vector4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (Vector4& p : planes) {
        const float len = glm::length(Vector3(p));
        if (len > 0) p /= len;
    }
    for (int i = 0; i < count; ++i) {
        const Matrix4x4& model = matrices[i];
        const Vector3 centre = Vector3(model * Vector4(b.center, 1));
        const float scaleY = glm::length(Vector3(model[1]));
        const float scale =
            std::max({glm::length(Vector3(model[0])), scaleY, glm::length(Vector3(model[2]))});
        // The largest axis scale keeps the sphere around the mesh even when the scale is uneven.
        const float radius = meshRadius * scale;
        bool outside = false;
        for (const Vector4& p : planes) {
            if (glm::dot(Vector3(p), centre) + p.w < -radius) {
                outside = true;
                break;
            }
        }
        if (outside) continue;
        bool useFar = false;
        if (hasFar) {
            const float distance = glm::length(centre - view.cameraPosition);
            useFar = meshHeight * scaleY * view.pixelsPerUnit < mesh.lodPixelHeight * distance;
        }
        const int slot = useFar ? count - 1 - split.far++ : split.full++;
        outMatrices[slot] = model;
        if (values && outValues) outValues[slot] = values[i];
    }
    return split;
}

bool PackYawScale(const Matrix4x4* matrices, int count, std::vector<Vector4>& out) {
    for (int i = 0; i < count; ++i) {
        const Matrix4x4& m = matrices[i];
        // Every matrix is checked before the first write, so a false return leaves `out`
        // untouched.
        if (m[0].y != 0 || m[2].y != 0 || m[1].x != 0 || m[1].z != 0 || m[0].w != 0 || m[1].w != 0 ||
            m[2].w != 0 || m[3].w != 1)
            return false;
    }
    if (out.size() < static_cast<size_t>(count) * 2) out.resize(static_cast<size_t>(count) * 2);
    for (int i = 0; i < count; ++i) {
        const Matrix4x4& m = matrices[i];
        out[2 * i] = Vector4(m[0].x, m[0].z, m[2].x, m[2].z);
        out[2 * i + 1] = Vector4(m[3].x, m[3].y, m[3].z, m[1].y);
    }
    return true;
}

}  // namespace engine
