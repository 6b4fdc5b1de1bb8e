#pragma once

#include <span>
#include <vector>

#include "engine/graphics/render_backend.h"

namespace engine {

// One recorded draw call, with copies of what would have been sent.
struct DrawRecord {
    const Mesh* mesh = nullptr;
    uint64_t meshId = 0;
    std::string meshName;
    const Material* material = nullptr;
    ShaderKind shader = ShaderKind::Lit;
    Color color;  // the material's "_Color" at the time of the draw
    int instanceCount = 0;
    int triangles = 0;  // of all instances
    std::vector<Matrix4x4> matrices;
    std::vector<Vector4> instanceValues;  // zeros when the draw had none
};

// No window, no GL: keeps the last frame's draws and overlay for tests to read.
// Records are reused from frame to frame, so a steady frame allocates nothing.
class NullBackend : public RenderBackend {
public:
    explicit NullBackend(int width = 540, int height = 960) : width(width), height(height) {}

    const char* Name() const override { return "null"; }
    int Width() const override { return width; }
    int Height() const override { return height; }
    void Resize(int w, int h);

    void BeginFrame(const FrameSetup& setup) override;
    void Draw(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
              const Vector4* instanceValues, int count) override;
    void DrawOverlay(const ScreenQuad* quads, int count) override;
    bool EndFrame(const std::string& screenshotPath) override;

    // The frame being recorded, or the last finished one between frames.
    std::span<const DrawRecord> Draws() const { return {records.data(), static_cast<size_t>(drawCount)}; }
    const std::vector<ScreenQuad>& Overlay() const { return overlay; }
    const FrameSetup& Setup() const { return setup; }
    int FramesRecorded() const { return frames; }
    // Draws of one mesh name / one material, for tests.
    int CountDraws(std::string_view meshName) const;

private:
    int width, height;
    FrameSetup setup;
    std::vector<DrawRecord> records;
    int drawCount = 0;
    std::vector<ScreenQuad> overlay;
    int frames = 0;
};

}  // namespace engine
