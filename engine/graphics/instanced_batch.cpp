/*
 * Gathers matrices and per-instance values in two parallel arrays and draws them in consecutive
 * slices. Both ways of adding push to both arrays, which keeps index i of one matched with index i
 * of the other. A slice is only a pointer into these arrays, so adding or clearing may invalidate
 * it.
 */
#include "engine/graphics/instanced_batch.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/graphics.h"

namespace engine {

// The lower clamp also keeps the divisor in BatchCount from being zero.
InstancedBatch::InstancedBatch(int max, int reserve)
    : maxPerBatch(std::clamp(max, 1, Graphics::MAX_INSTANCES_PER_DRAW)) {
    matrices.reserve(reserve);
    values.reserve(reserve);
}

void InstancedBatch::Clear() {
    matrices.clear();
    values.clear();
}

void InstancedBatch::Add(const Matrix4x4& m, const Vector4& v) {
    matrices.push_back(m);
    values.push_back(v);
}

void InstancedBatch::Add(const Vector3& p, float yawDegrees, const Vector3& s, const Vector4& v) {
    // T * Ry * S written out: cheaper than three matrix products per person.
    float a = yawDegrees * Mathf::Deg2Rad;
    float c = std::cos(a), sn = std::sin(a);
    Matrix4x4 m(1.0f);
    m[0] = Vector4(c * s.x, 0, -sn * s.x, 0);
    m[1] = Vector4(0, s.y, 0, 0);
    m[2] = Vector4(sn * s.z, 0, c * s.z, 0);
    m[3] = Vector4(p, 1);
    matrices.push_back(m);
    values.push_back(v);
}

int InstancedBatch::CountInBatch(int batch) const {
    if (batch < 0 || batch >= BatchCount()) return 0;
    // With 2500 instances and 1000 per batch, batches 0 and 1 hold 1000 and batch 2 holds 500.
    return std::min(maxPerBatch, Count() - batch * maxPerBatch);
}

void InstancedBatch::Draw(const Mesh& mesh, const Material& material, bool withValues) const {
    for (int b = 0; b < BatchCount(); ++b) {
        Graphics::DrawMeshInstanced(mesh, material, Matrices(b), withValues ? Values(b) : nullptr,
                                    CountInBatch(b));
    }
}

}  // namespace engine
