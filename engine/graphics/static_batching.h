#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/graphics/renderer.h"

namespace engine {

class GameObject;

// The combined geometry of mesh renderers that share one material, drawn in
// one call. Its members stop drawing themselves while they are in it. A member
// whose renderer is disabled or whose object is deactivated is left out of the
// drawing until it shows again; a member that is destroyed, moved against the
// batch's root or given another mesh leaves the batch for good and draws
// itself again, so nothing is ever drawn at a stale place. A batch whose
// members have all left removes its object.
class StaticBatch : public Renderer {
public:
    void Collect(RenderQueue& queue) override;
    // Looks at the members once a frame (a member's own draw asks first when it comes first).
    void RefreshOnce();

    int MemberCount() const { return static_cast<int>(members.size()); }
    // The geometry of the members drawn now, in the root's space.
    const Mesh& CombinedMesh() const { return *mesh; }

protected:
    void InternalDestroy() override;

private:
    friend struct StaticBatchingUtility;
    struct Member {
        Ref<MeshRenderer> renderer;
        Ref<MeshFilter> filter;
        Matrix4x4 inRoot{1.0f};  // the member's placement relative to the root when batched
        uint64_t meshId = 0;
        uint32_t meshVersion = 0;
        bool drawn = false;  // included in the combined mesh
    };

    void AddMember(MeshRenderer& renderer, MeshFilter& filter, const Matrix4x4& inRoot);
    // Takes out members that left, notes which ones show; rebuilds when anything changed.
    void Refresh();
    void Rebuild();

    std::vector<Member> members;
    int64_t refreshedFrame = -1;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>("Combined Mesh");
};

struct StaticBatchingUtility {
    // Combines the mesh renderers on the given objects and their children into
    // batches, one per material, each on a new child of root; the geometry is
    // kept in root's space, so moving root moves the batch with it. Renderers
    // already in a batch, without a mesh or with a per-instance value are left
    // as they are. Returns the number of renderers combined.
    static int Combine(const std::vector<GameObject*>& objects, GameObject& root);
};

}  // namespace engine
