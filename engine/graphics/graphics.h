#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/graphics/instanced_batch.h"
#include "engine/graphics/null_backend.h"
#include "engine/graphics/render_backend.h"
#include "engine/graphics/render_queue.h"
#include "engine/graphics/window.h"

namespace engine {

struct GraphicsConfig {
    bool headless = true;  // the null backend; no SDL video, no GL
    // Headless only: whether frames are drawn into the null backend's records
    // (tests read them). Off, a frame draws nothing and costs nothing.
    bool recordDraws = true;
    WindowConfig window;
};

// The rendering system: each frame it pumps the window, advances animators,
// gathers every renderer and the instanced draws issued this frame, and hands
// them with the overlay to the backend.
class Graphics : public EngineSystem {
public:
    static constexpr int MAX_INSTANCES_PER_DRAW = 1000;

    explicit Graphics(const GraphicsConfig& config = {});
    explicit Graphics(std::unique_ptr<RenderBackend> backend);
    ~Graphics() override;

    // The system of the current world, or null.
    static Graphics* Get();

    RenderBackend& Backend() { return *backend; }
    NullBackend* Null() { return dynamic_cast<NullBackend*>(backend.get()); }
    Window* GetWindow() { return window.get(); }
    bool IsHeadless() const { return !window; }
    // Whether frames are drawn (in the window or into the records). When they are
    // not, renderers are not gathered and instanced draws are dropped.
    bool Draws() const { return drawing; }
    // The same for the current world's system; false without one.
    static bool DrawsFrames();
    int ScreenWidth() const { return backend->Width(); }
    int ScreenHeight() const { return backend->Height(); }

    // Draws `count` copies of a mesh this frame, each with its matrix and, when
    // values is not null, its "_Color" brightening (the lit colour moves towards
    // white by half the value: 0 leaves the material's look, 2 is white). At most MAX_INSTANCES_PER_DRAW per
    // call: more are dropped with a log line. The data is copied; mesh and material must live until the frame
    // is rendered.
    static void DrawMeshInstanced(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                                  const Vector4* values, int count);
    static void DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& matrix);

    // The overlay: a source called every frame to fill the list (the UI), and
    // quads added for this frame only. Both are drawn after the scene, source first.
    void SetOverlaySource(std::function<void(std::vector<ScreenQuad>&)> source) {
        overlaySource = std::move(source);
    }
    void AddOverlayQuad(const ScreenQuad& quad) { frameQuads.push_back(quad); }

    // Written as PNG at the end of the next rendered frame.
    void RequestScreenshot(std::string path) { screenshotPath = std::move(path); }
    bool LastScreenshotWritten() const { return lastScreenshotOk; }

    const RenderStats& LastFrameStats() const { return lastStats; }

    void BeginFrame() override;
    void AfterUpdate(float scaledDt, float unscaledDt) override;
    void Render() override;

private:
    void Queue(const Mesh& mesh, const Material& material, const Matrix4x4* matrices, const Vector4* values,
               int count);
    FrameSetup MakeSetup() const;

    std::unique_ptr<Window> window;
    std::unique_ptr<RenderBackend> backend;
    RenderQueue queue;
    std::vector<const RenderQueue::Item*> order;
    std::vector<ScreenQuad> overlay;
    std::vector<ScreenQuad> frameQuads;
    std::function<void(std::vector<ScreenQuad>&)> overlaySource;
    std::string screenshotPath;
    bool lastScreenshotOk = false;
    RenderStats lastStats;
    bool warnedClamp = false;
    bool drawing = true;
};

}  // namespace engine
