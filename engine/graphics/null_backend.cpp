/*
 * Records each frame in memory: BeginFrame resets the draw count and overlay, Draw and DrawOverlay
 * append, and EndFrame counts the frame.
 */
#include "engine/graphics/null_backend.h"

#include "engine/core/log.h"

namespace engine {

void NullBackend::Resize(int w, int h) {
    width = w > 0 ? w : 1;
    height = h > 0 ? h : 1;
}

void NullBackend::BeginFrame(const FrameSetup& s) {
    setup = s;
    // Only the count goes back to zero; old records stay in the vector, so their matrix and name
    // storage is used again.
    drawCount = 0;
    overlay.clear();
}

void NullBackend::Draw(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                       const Vector4* instanceValues, int count) {
    if (drawCount == static_cast<int>(records.size())) records.emplace_back();
    DrawRecord& r = records[drawCount++];
    // The mesh and material pointers are good only while those objects live; the id, name and
    // colour are copies.
    r.mesh = &mesh;
    r.meshId = mesh.Id();
    r.meshName = mesh.name;
    r.material = &material;
    r.shader = material.shader;
    r.color = material.color();
    r.instanceCount = count;
    r.triangles = mesh.TriangleCount() * count;
    r.matrices.assign(matrices, matrices + count);
    if (instanceValues) {
        r.instanceValues.assign(instanceValues, instanceValues + count);
    } else {
        r.instanceValues.assign(count, Vector4(0));
    }
}

void NullBackend::DrawOverlay(const ScreenQuad* quads, int count) {
    overlay.insert(overlay.end(), quads, quads + count);
}

bool NullBackend::EndFrame(const std::string& screenshotPath) {
    // Counted before the screenshot check, so a frame that returns false still counts.
    ++frames;
    if (!screenshotPath.empty()) {
        Log::Warning("Screenshot " + screenshotPath +
                     " not written: the null graphics backend has no pixels");
        return false;
    }
    return true;
}

int NullBackend::CountDraws(std::string_view meshName) const {
    int n = 0;
    for (const auto& r : Draws())
        n += r.meshName == meshName ? 1 : 0;
    return n;
}

}  // namespace engine
