/*
 * Gathers draws as items that point to a run of entries in two parallel arrays, matrices and
 * values, which must grow together.
 */
#include "engine/graphics/render_queue.h"

namespace engine {

void RenderQueue::Clear() {
    items.clear();
    matrices.clear();
    values.clear();
}

void RenderQueue::Add(const Mesh& mesh, const Material& material, const Matrix4x4& m, const Vector4& value) {
    Vector3 center = Vector3(m * Vector4(mesh.GetBounds().center, 1));
    // Takes matrices.size() before the push below, so it is the index of this draw's own matrix.
    items.push_back({&mesh, &material, matrices.size(), 1, glm::length(center - cameraPosition), true});
    matrices.push_back(m);
    values.push_back(value);
}

void RenderQueue::AddInstanced(const Mesh& mesh, const Material& material, const Matrix4x4* ms,
                               const Vector4* vs, int count) {
    if (count <= 0) return;
    items.push_back({&mesh, &material, matrices.size(), count, 0, false});
    matrices.insert(matrices.end(), ms, ms + count);
    if (vs) {
        values.insert(values.end(), vs, vs + count);
    } else {
        // Zeros hold the places, so first indexes both arrays alike.
        values.resize(values.size() + count, Vector4(0));
    }
}

}  // namespace engine
