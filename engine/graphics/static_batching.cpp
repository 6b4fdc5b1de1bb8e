/*
 * Merges the meshes of renderers that share a material into one mesh and keeps it in step with its
 * members. Combine groups the candidates, makes a holder object under the root for each group,
 * fills it through AddMember and calls Refresh to build the geometry. After that the first Collect
 * of a frame, be it the batch's or a member's, repeats the check through RefreshOnce. Batch and
 * member refer to each other, so a member that leaves must have its staticBatch cleared before it
 * draws itself again.
 */
#include "engine/graphics/static_batching.h"

#include <cmath>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The tolerance is absolute and per element, because an inverse and a product leave rounding
// errors: a shift of 0.000001 is still the same place, one of 0.001 is not.
bool SamePlacement(const Matrix4x4& a, const Matrix4x4& b) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(a[c][r] - b[c][r]) > 1e-5f) return false;
        }
    }
    return true;
}

// The renderer's placement in the space of the batch's root (the batch object sits at the root).
Matrix4x4 InRoot(const Transform& batch, const Transform& member) {
    return glm::inverse(batch.LocalToWorldMatrix()) * member.LocalToWorldMatrix();
}

bool Shows(const MeshRenderer& renderer, const MeshFilter& filter) {
    return renderer.IsEnabled() && renderer.gameObject().ActiveInHierarchy() && filter.mesh;
}

}  // namespace

void StaticBatch::AddMember(MeshRenderer& renderer, MeshFilter& filter, const Matrix4x4& inRoot) {
    Member m;
    m.renderer = &renderer;
    m.filter = &filter;
    m.inRoot = inRoot;
    m.meshId = filter.mesh->Id();
    // Id and version together let Refresh notice another mesh as well as an edit of the same one.
    m.meshVersion = filter.mesh->Version();
    members.push_back(m);
    renderer.staticBatch = this;
}

void StaticBatch::Refresh() {
    bool changed = false;
    const Matrix4x4 rootInverse = glm::inverse(transform().LocalToWorldMatrix());
    for (size_t i = 0; i < members.size();) {
        Member& m = members[i];
        MeshRenderer* r = m.renderer.Get();
        MeshFilter* f = m.filter.Get();
        const bool left = !r || !f || !f->mesh || f->mesh->Id() != m.meshId ||
                          f->mesh->Version() != m.meshVersion ||
                          !SamePlacement(rootInverse * r->transform().LocalToWorldMatrix(), m.inRoot);
        if (left) {
            if (r) r->staticBatch = nullptr;
            // The index is not advanced, as the next member has moved into this slot; m must not
            // be used after the erase.
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
            continue;
        }
        const bool shows = Shows(*r, *f);
        // New members start with drawn false, so the first Refresh sees a change for each one that
        // shows and builds the mesh.
        if (shows != m.drawn) changed = true;
        m.drawn = shows;
        ++i;
    }
    if (changed) Rebuild();
    // Every member went: nothing is left for this batch to draw.
    if (members.empty()) Destroy(gameObject());
}

void StaticBatch::Rebuild() {
    mesh->Clear();
    for (const Member& m : members) {
        if (m.drawn) mesh->Append(*m.filter->mesh, m.inRoot);
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
}

void StaticBatch::RefreshOnce() {
    if (refreshedFrame == Time::FrameCount()) return;
    refreshedFrame = Time::FrameCount();
    Refresh();
}

void StaticBatch::Collect(RenderQueue& queue) {
    RefreshOnce();
    if (mesh->indices.empty()) return;
    queue.Add(*mesh, DrawMaterial(), transform().LocalToWorldMatrix(), instanceValue);
}

void StaticBatch::InternalDestroy() {
    for (Member& m : members) {
        if (MeshRenderer* r = m.renderer.Get()) r->staticBatch = nullptr;
    }
    members.clear();
    Renderer::InternalDestroy();
}

int StaticBatchingUtility::Combine(const std::vector<GameObject*>& objects, GameObject& root) {
    // Candidates by material, in the order they were found.
    std::vector<std::pair<MaterialPtr, std::vector<MeshRenderer*>>> groups;
    for (GameObject* object : objects) {
        if (!object || object->IsPendingDestroy()) continue;
        for (MeshRenderer* r : object->GetComponentsInChildren<MeshRenderer>(true)) {
            MeshFilter* f = r->GetComponent<MeshFilter>();
            // The batch draws with a single instanceValue of its own, so a renderer with a value
            // other than zero would lose it inside.
            if (r->isPartOfStaticBatch() || !f || !f->mesh || r->instanceValue != Vector4(0)) continue;
            auto it = groups.begin();
            // Materials match by pointer, not by content: equal but separate copies end up in two
            // batches.
            while (it != groups.end() && it->first != r->sharedMaterial())
                ++it;
            if (it == groups.end()) {
                groups.push_back({r->sharedMaterial(), {}});
                it = groups.end() - 1;
            }
            it->second.push_back(r);
        }
    }
    int combined = 0;
    for (auto& [material, renderers] : groups) {
        GameObject& holder =
            World::Current()->CreateGameObject("Combined Mesh (root: " + root.name + ")", &root.transform());
        auto& batch = holder.AddComponent<StaticBatch>();
        batch.SetSharedMaterial(material);
        for (MeshRenderer* r : renderers) {
            batch.AddMember(*r, *r->GetComponent<MeshFilter>(), InRoot(holder.transform(), r->transform()));
            ++combined;
        }
        // Refresh rather than Rebuild, because it sets the drawn flags, without which Rebuild
        // appends nothing.
        batch.Refresh();
    }
    return combined;
}

}  // namespace engine
