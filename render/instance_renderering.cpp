/*
 * Collects instances into fixed-size batches and draws them with instanced calls. Init settles the
 * limits and sizes the buffers; after that, each LateUpdate has the subclass refill the batches
 * through SetBatches, which is expected to call ClearBatches and then AddInstance, and
 * RenderBatches turns the entries into matrices and submits them. Batch, outline, colour and
 * matrix buffers share the same batch index, so they must be resized together.
 */
#include "render/instance_renderering.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"

namespace {
// How much wider, taller and deeper the outline hull is than the body.
const engine::Vector3 OUTLINE_GROWTH{0.16f, 0.02f, 0.13f};

// The static is built on first use and shared by every caller, so a change to it shows on all
// crowds that fell back to it.
engine::MaterialPtr DefaultMaterial() {
    static engine::MaterialPtr m =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.8f, 0.8f, 0.8f, 1}, "Crowd-Default");
    return m;
}
}  // namespace

engine::Matrix4x4 ObjData::matrix() const {
    engine::Matrix4x4 m = glm::mat4_cast(rot);
    // Scaling the columns of the rotation matrix equals multiplying by a scale matrix on the
    // right, so an instance is scaled along its own axes before it is turned.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = engine::Vector4(pos, 1);
    return m;
}

void InstanceRenderering::Init() {
    const int limit = engine::Graphics::MAX_INSTANCES_PER_DRAW;
    if (maxPerBatch < 1 || maxPerBatch > limit) {
        const int fixed = std::clamp(maxPerBatch, 1, limit);
        engine::Log::Warning(gameObject().name + ": " + std::to_string(maxPerBatch) +
                             " instances per batch is outside 1.." + std::to_string(limit) + "; using " +
                             std::to_string(fixed));
        // Written back so that Capacity() agrees with the buffers sized below.
        maxPerBatch = fixed;
    }
    if (totalBatches < 1) {
        engine::Log::Warning(gameObject().name + ": " + std::to_string(totalBatches) +
                             " batches asked for; using 1");
        totalBatches = 1;
    }
    if (!objMat) {
        engine::Log::Warning(gameObject().name + " has no material; drawing its crowd in the default one");
        objMat = DefaultMaterial();
    }
    outlinePass = useOutline && outlineMaterial;
    if (useOutline && !outlineMaterial) {
        engine::Log::Warning(gameObject().name + " has no outline material; drawing no outline");
    }
    const size_t count = static_cast<size_t>(totalBatches);
    const size_t per = static_cast<size_t>(maxPerBatch);
    batches.assign(count, {});
    // Gets its outer entries even without an outline pass, because ClearBatches indexes it for
    // every batch.
    batchesOutline.assign(count, {});
    // Filled to full length, unlike batches, which just reserve: AddInstance reads this size as
    // the batch's limit.
    colorGroups.assign(count, std::vector<engine::Vector4>(per, engine::Vector4(0)));
    matrices.assign(count, std::vector<engine::Matrix4x4>(per));
    outlineMatrices.assign(count, {});
    usedColors.assign(count, 0);
    for (size_t b = 0; b < count; ++b) {
        batches[b].reserve(per);
        if (outlinePass) {
            batchesOutline[b].reserve(per);
            outlineMatrices[b].resize(per);
        }
    }
    fillBatch = 0;
    initialized = true;
    castShadows = useShadows;
}

void InstanceRenderering::ClearBatches() {
    for (size_t b = 0; b < batches.size(); ++b) {
        batches[b].clear();
        batchesOutline[b].clear();
        // Zeroing just the used part keeps the cost tied to the crowd size, not the capacity.
        std::fill_n(colorGroups[b].begin(), usedColors[b], engine::Vector4(0));
        usedColors[b] = 0;
    }
    fillBatch = 0;
}

bool InstanceRenderering::AddInstance(const ObjData& data, float brightness) {
    // Bounds from the buffers made at Init, not the public fields, which may have been changed since.
    const int count = static_cast<int>(batches.size());
    // The cursor moves forward until ClearBatches resets it, so full batches aren't searched
    // again. With 1000 per batch, the 1001st instance goes to batch 1, place 0.
    while (fillBatch < count && batches[fillBatch].size() >= colorGroups[fillBatch].size())
        ++fillBatch;
    if (fillBatch >= count) return false;
    auto& batch = batches[fillBatch];
    const size_t place = batch.size();
    batch.push_back(data);
    // Growth is added to the scale, not multiplied: a scale of 1 becomes 1.16, 1.02, 1.13, and a
    // scale of 2 becomes 2.16, 2.02, 2.13.
    if (outlinePass) batchesOutline[fillBatch].emplace_back(data.pos, data.rot, data.scale + OUTLINE_GROWTH);
    colorGroups[fillBatch][place] = engine::Vector4(brightness, brightness, brightness, 0);
    usedColors[fillBatch] = static_cast<int>(place) + 1;
    return true;
}

int InstanceRenderering::InstanceCount() const {
    int n = 0;
    for (const auto& b : batches)
        n += static_cast<int>(b.size());
    return n;
}

void InstanceRenderering::RenderBatches() {
    // The mesh is checked at draw time because a subclass may supply it as late as SetBatches.
    if (!initialized || !objMesh || !objMat) return;
    const engine::Mesh& mesh = *objMesh;
    for (size_t b = 0; b < batches.size(); ++b) {
        const auto& batch = batches[b];
        if (batch.empty()) continue;
        const int count = static_cast<int>(batch.size());
        for (int k = 0; k < count; ++k)
            matrices[b][k] = batch[k].matrix();
        engine::Graphics::DrawMeshInstanced(mesh, *objMat, matrices[b].data(), colorGroups[b].data(), count);
        if (!outlinePass) continue;
        const auto& hull = batchesOutline[b];
        const int hullCount = static_cast<int>(hull.size());
        for (int k = 0; k < hullCount; ++k)
            outlineMatrices[b][k] = hull[k].matrix();
        // The hull reuses the body's mesh and passes no per-instance colours, so brightness
        // doesn't reach the outline.
        engine::Graphics::DrawMeshInstanced(mesh, *outlineMaterial, outlineMatrices[b].data(), nullptr,
                                            hullCount);
    }
}

void InstanceRenderering::LateUpdate() {
    // After Update, the tweens and the animators: people stand where they will
    // be seen and the template's pose is this frame's.
    // Nobody sees the batches of a run that draws nothing.
    if (!doInstancing || !initialized || !engine::Graphics::DrawsFrames()) return;
    // Filling must come before drawing, or the crowd would be shown where it stood a frame ago.
    SetBatches();
    RenderBatches();
}
