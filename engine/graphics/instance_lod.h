#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/mesh.h"

namespace engine {

// How one instanced draw is split before it reaches the GPU: instances wholly
// outside the view are dropped, those that look smaller than the mesh's
// lodPixelHeight go to its stand-in, the rest keep the full mesh.
struct InstanceSplit {
    int full = 0;  // written to the front of the output, in their order
    int far = 0;   // written to the back of the output (the last `far` slots)
    int Culled(int count) const { return count - full - far; }
};

struct InstanceView {
    Matrix4x4 viewProj{1.0f};
    Vector3 cameraPosition{0, 0, 0};
    // Screen pixels covered by one unit at distance one (zero: no stand-ins, as for orthographic views).
    float pixelsPerUnit = 0;

    static InstanceView From(const Matrix4x4& view, const Matrix4x4& projection,
                             const Vector3& cameraPosition, int screenHeight);
};

// outMatrices and outValues hold `count` slots; values and outValues may be null.
InstanceSplit SplitInstances(const InstanceView& view, const Mesh& mesh, const Matrix4x4* matrices,
                             const Vector4* values, int count, Matrix4x4* outMatrices, Vector4* outValues);

// When every matrix only turns about y and scales (as crowds do), writes two
// vectors per instance, the xz block (m00, m02, m20, m22) and the translation
// with the y scale, and returns true; otherwise returns false. Grows `out` only.
bool PackYawScale(const Matrix4x4* matrices, int count, std::vector<Vector4>& out);

}  // namespace engine
