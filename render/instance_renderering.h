#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

// One drawn instance: where it stands, how it is turned and scaled.
struct ObjData {
    engine::Vector3 pos{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    engine::Quaternion rot{1, 0, 0, 0};

    ObjData() = default;
    ObjData(const engine::Vector3& pos, const engine::Quaternion& rot, const engine::Vector3& scale)
        : pos(pos), scale(scale), rot(rot) {}

    // Translation x rotation x scale.
    engine::Matrix4x4 matrix() const;
};

// Draws one mesh many times a frame in instanced batches of at most
// maxPerBatch, each instance with its own matrix and brightness. A subclass
// fills the batches (SetBatches); the base clears, keeps and draws them.
// Every buffer is sized at Init and reused, so a steady frame allocates nothing.
class InstanceRenderering : public engine::Behaviour {
public:
    std::shared_ptr<const engine::Mesh> objMesh;
    engine::MaterialPtr objMat;
    engine::MaterialPtr outlineMaterial;
    // Kept for the authored look; the renderer has no shadow pass yet, so
    // castShadows is recorded and not acted on.
    bool useShadows = true;
    bool castShadows = false;
    int maxPerBatch = 1000;
    int totalBatches = 2;  // capacity totalBatches x maxPerBatch
    bool doInstancing = true;
    bool initialized = false;
    bool useOutline = false;

    std::vector<std::vector<ObjData>> batches;
    std::vector<std::vector<ObjData>> batchesOutline;
    // Per batch, maxPerBatch brightening values sent with the draw as "_Color";
    // the values past the batch's count are always zero.
    std::vector<std::vector<engine::Vector4>> colorGroups;

    virtual void Init();
    virtual void SetBatches() {}
    // One instanced draw per non-empty batch, and one more per batch for the outline pass.
    void RenderBatches();

    int Capacity() const { return totalBatches * maxPerBatch; }
    // Instances filled this frame, over all batches.
    int InstanceCount() const;

protected:
    void LateUpdate() override;

    // Empties every batch and zeroes the brightness values used last frame.
    void ClearBatches();
    // Puts one instance in the next free slot; false once every batch is full.
    bool AddInstance(const ObjData& data, float brightness);

private:
    std::vector<std::vector<engine::Matrix4x4>> matrices;
    std::vector<std::vector<engine::Matrix4x4>> outlineMatrices;
    std::vector<int> usedColors;  // per batch, the values written last frame
    int fillBatch = 0;
    bool outlinePass = false;  // settled at Init, so the outline buffers always match it
};
