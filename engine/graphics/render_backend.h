#pragma once

#include <string>

#include "engine/core/math.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/screen_quad.h"

namespace engine {

// Everything a backend needs to know about the frame before the first draw.
struct FrameSetup {
    int width = 540;
    int height = 960;
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 cameraPosition{0, 0, 0};
    Color clearColor{0.19f, 0.3f, 0.47f, 1};
    bool clearColorBuffer = true;      // false: keep last frame's colour (the camera clears depth only)
    Vector3 lightDirection{0, -1, 0};  // the way the light travels, normalised
    Color lightColor{1, 1, 1, 1};      // colour x intensity
    Color ambientColor{0.4f, 0.4f, 0.4f, 1};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 0;
    float fogEnd = 300;
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int instances = 0;
    int overlayQuads = 0;
    int culled = 0;  // single draws outside the camera's view, skipped
};

// Where frames go. Game code never sees one: Graphics owns it.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(const FrameSetup& setup) = 0;
    // One draw of `count` instances. matrices (and values, when not null: one
    // per instance, the per-instance "_Color" brightening) are read during the call.
    virtual void Draw(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                      const Vector4* instanceValues, int count) = 0;
    // The 2D overlay, back to front, after the scene.
    virtual void DrawOverlay(const ScreenQuad* quads, int count) = 0;
    // Finishes the frame; with a path, writes the finished frame there as PNG first.
    // Returns false if a screenshot was asked for and not written.
    virtual bool EndFrame(const std::string& screenshotPath) = 0;
};

}  // namespace engine
