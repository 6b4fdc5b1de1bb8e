#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

namespace engine {

class Camera;

// The draws of one frame, gathered before any is submitted so transparent ones
// can go last, back to front. Instance data is copied into one arena that keeps
// its capacity from frame to frame.
class RenderQueue {
public:
    struct Item {
        const Mesh* mesh;
        const Material* material;
        size_t first;  // into the arenas
        int count;
        float distance;  // from the camera, for sorting transparent draws
        bool single;     // one renderer's draw, which may be culled by its bounds
    };

    void Clear();
    void Add(const Mesh& mesh, const Material& material, const Matrix4x4& matrix,
             const Vector4& value = Vector4(0));
    void AddInstanced(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                      const Vector4* values, int count);

    // The frame's camera, for renderers that face it (lines, particles, text).
    Vector3 cameraPosition{0, 0, 0};
    Quaternion cameraRotation{1, 0, 0, 0};
    const Camera* camera = nullptr;

    std::vector<Item> items;
    std::vector<Matrix4x4> matrices;
    std::vector<Vector4> values;
};

}  // namespace engine
