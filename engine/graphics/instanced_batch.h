#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

namespace engine {

// Instances of one mesh gathered into batches of at most maxPerBatch, each
// batch one instanced draw. Filled anew every frame; keeps its capacity.
class InstancedBatch {
public:
    explicit InstancedBatch(int maxPerBatch = 1000, int reserve = 2000);

    void Clear();
    void Add(const Matrix4x4& matrix, const Vector4& value = Vector4(0));
    // A translation, a turn about the vertical axis and a scale, the crowd's usual instance.
    void Add(const Vector3& position, float yawDegrees, const Vector3& scale,
             const Vector4& value = Vector4(0));

    int Count() const { return static_cast<int>(matrices.size()); }
    int BatchCount() const { return (Count() + maxPerBatch - 1) / maxPerBatch; }
    int MaxPerBatch() const { return maxPerBatch; }
    int CountInBatch(int batch) const;
    const Matrix4x4* Matrices(int batch) const {
        return matrices.data() + static_cast<size_t>(batch) * maxPerBatch;
    }
    const Vector4* Values(int batch) const {
        return values.data() + static_cast<size_t>(batch) * maxPerBatch;
    }

    // One Graphics::DrawMeshInstanced per batch; withValues false sends no per-instance values.
    void Draw(const Mesh& mesh, const Material& material, bool withValues = true) const;

private:
    int maxPerBatch;
    std::vector<Matrix4x4> matrices;
    std::vector<Vector4> values;
};

}  // namespace engine
