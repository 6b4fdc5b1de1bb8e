#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/graphics/instance_lod.h"
#include "engine/graphics/render_backend.h"
#include "engine/graphics/window.h"

namespace engine {

// OpenGL 3.3 core through libepoxy, drawing into a Window's context. Every
// draw is instanced: the per-instance matrix and "_Color" value come from a
// streamed buffer (orphaned when full) that the per-instance attributes are
// re-pointed into for each draw, since 3.3 has no base-instance draw.
// Instances outside the view are dropped and distant ones drawn with the
// mesh's stand-in (see instance_lod.h): software GL pays per triangle.
class GlBackend : public RenderBackend {
public:
    explicit GlBackend(Window& window);
    ~GlBackend() override;

    bool Initialised() const { return ok; }
    const char* Name() const override { return "gl"; }
    int Width() const override { return window.Width(); }
    int Height() const override { return window.Height(); }

    void BeginFrame(const FrameSetup& setup) override;
    void Draw(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
              const Vector4* instanceValues, int count) override;
    void DrawOverlay(const ScreenQuad* quads, int count) override;
    bool EndFrame(const std::string& screenshotPath) override;

    std::string RendererName() const;

private:
    struct Program {
        uint32_t id = 0;
        int viewProj = -1, tiling = -1, outline = -1, fillRange = -1, color = -1, tex = -1, lightDir = -1,
            lightColor = -1, ambient = -1, fog = -1, fogColor = -1, fogRange = -1, camPos = -1,
            fillColor = -1, fillOffset = -1, screen = -1, colorBottom = -1, colorMid = -1, colorTop = -1;
    };
    struct GpuMesh {
        uint32_t vao = 0, vbo = 0, ibo = 0;
        uint32_t version = 0;
        int indexCount = 0;
        size_t vboBytes = 0, iboBytes = 0;
        bool valid = false;  // indices in range: a bad mesh is never handed to the driver
    };
    struct GpuTexture {
        uint32_t id = 0;
        uint32_t version = 0;
    };

    bool BuildPrograms();
    GpuMesh& Upload(const Mesh& mesh);
    uint32_t Texture(uint32_t registryId);
    void FreeDestroyedMeshes();
    const Program& ProgramFor(ShaderKind kind, bool compact) const;
    std::vector<Program*> AllPrograms();
    void DrawPart(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                  const Vector4* values, int count);

    Window& window;
    bool ok = false;
    // Lit, lit with fill, unlit, outline and gradient; [1] reads packed yaw-and-scale instances.
    static constexpr int PROGRAM_KINDS = 5;
    Program scene[2][PROGRAM_KINDS];
    Program overlayProgram;
    FrameSetup frame;
    InstanceView instanceView;
    std::vector<Matrix4x4> splitMatrices;
    std::vector<Vector4> splitValues;
    std::vector<Vector4> packed;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;
    uint32_t instanceVbo = 0;
    size_t instanceBytes = 0, instanceOffset = 0;
    uint32_t overlayVao = 0, overlayVbo = 0;
    size_t overlayBytes = 0;
    std::vector<float> scratch;
    std::vector<uint64_t> destroyed;
    std::vector<uint8_t> pixels;
};

}  // namespace engine
