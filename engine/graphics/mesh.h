#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};  // half size
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
};

// Up to two bones per vertex is plenty for rigid low-poly limbs with a soft joint.
struct BoneWeight {
    uint8_t bone0 = 0, bone1 = 0;
    float weight0 = 1, weight1 = 0;
};

// An indexed triangle mesh on the CPU. Backends upload a mesh the first time it
// is drawn and again whenever its version changes, so code that rewrites a mesh
// every frame (a baked pose, a rope tube) calls MarkChanged() after editing.
class Mesh {
public:
    Mesh();
    explicit Mesh(std::string name);
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // A moved-to mesh is a new mesh to the backends (a fresh id); the moved-from one keeps its own.
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;             // empty or one per position
    std::vector<Color> colors;            // empty or one per position
    std::vector<uint32_t> indices;        // three per triangle
    std::vector<BoneWeight> boneWeights;  // empty or one per position
    // Inverse bind pose per bone, for skinning.
    std::vector<Matrix4x4> bindPoses;
    // A cheaper stand-in that the pixel-drawing backend uses for instances
    // smaller than lodPixelHeight on screen; skinned renderers bake it along
    // with the full mesh. A copy of the mesh gets its own copy of it.
    std::shared_ptr<Mesh> lod;
    float lodPixelHeight = 0;

    uint64_t Id() const { return id; }
    uint32_t Version() const { return version; }
    void MarkChanged();

    int VertexCount() const { return static_cast<int>(positions.size()); }
    int TriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // The renderers' view culling goes by these: call RecalculateBounds() after moving positions.
    const Bounds& GetBounds() const { return bounds; }
    void RecalculateBounds();
    // Smooth normals from the triangles (shared vertices average their faces).
    void RecalculateNormals();
    // Keeps capacity so a mesh rebuilt every frame does not allocate.
    void Clear();
    // Appends another mesh's geometry, transformed by m (skinning data is not merged).
    void Append(const Mesh& other, const Matrix4x4& m = Matrix4x4(1.0f));
    // Winds every triangle so its front face points along its vertex normals,
    // which the backends cull against; builders call this once at the end.
    void OrientTrianglesToNormals();
    // Checks that every index is in range and the attribute arrays agree; logs what is wrong.
    bool Validate() const;

    // Ids of meshes destroyed since the last call, so a backend can free their
    // buffers. Ids are kept only while at least one tracker is registered (a
    // backend with GPU buffers), so headless runs do not pile them up.
    static void TakeDestroyedIds(std::vector<uint64_t>& out);
    static void AddDestroyTracker();
    static void RemoveDestroyTracker();

private:
    uint64_t id;
    uint32_t version = 1;
    Bounds bounds;
};

}  // namespace engine
