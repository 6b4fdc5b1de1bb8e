/*
 * Collects a frame's draws and passes them, sorted and partly culled, to one backend: GL in a
 * window, or a null one without. The static draw calls find the current world's system through a
 * small cache and append to a queue ahead of rendering. Render then adds what the renderers
 * submit, draws opaque items before transparent ones, puts the overlay on top, ends the frame and
 * empties the queue. While the drawing flag is off, draws are refused and Render only discards
 * pending requests.
 */
#include "engine/graphics/graphics.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gl_backend.h"
#include "engine/graphics/renderer.h"

namespace engine {

namespace {
// The last world's system: Get is asked for every instanced draw and every
// crowd group's frame, and the systems' list is searched with a cast per entry.
Graphics* cachedGraphics = nullptr;
World* cachedGraphicsWorld = nullptr;
}  // namespace

Graphics::Graphics(const GraphicsConfig& config) {
    if (!config.headless) {
        auto w = std::make_unique<Window>();
        if (w->Open(config.window)) {
            auto gl = std::make_unique<GlBackend>(*w);
            if (gl->Initialised()) {
                // The backend refers to the Window object itself; moving the unique_ptr leaves
                // that object where it is, so the reference stays good. The pair is kept only when
                // both the window and GL came up.
                window = std::move(w);
                backend = std::move(gl);
            }
        }
        if (!backend) Log::Error("Graphics: no window; drawing nothing (null backend)");
    }
    if (!backend) backend = std::make_unique<NullBackend>(config.window.width, config.window.height);
    drawing = window || config.recordDraws;
    Camera::SetScreenSize(backend->Width(), backend->Height());
    queue.items.reserve(256);
    queue.matrices.reserve(4096);
    queue.values.reserve(4096);
}

Graphics::Graphics(std::unique_ptr<RenderBackend> b) : backend(std::move(b)) {
    if (!backend) backend = std::make_unique<NullBackend>();
    Camera::SetScreenSize(backend->Width(), backend->Height());
}

Graphics::~Graphics() {
    // Without this, Get could hand out a destroyed system while the same world is still current.
    if (cachedGraphics == this) {
        cachedGraphics = nullptr;
        cachedGraphicsWorld = nullptr;
    }
    // The GL objects go before the context they live in.
    backend.reset();
    window.reset();
}

Graphics* Graphics::Get() {
    World* w = World::Current();
    if (!w) return nullptr;
    if (cachedGraphics && cachedGraphicsWorld == w) return cachedGraphics;
    Graphics* g = w->GetSystem<Graphics>();
    // A failed search is not remembered, so a system added to the world later is still found.
    if (g) {
        cachedGraphics = g;
        cachedGraphicsWorld = w;
    }
    return g;
}

bool Graphics::DrawsFrames() {
    const Graphics* g = Get();
    return g && g->drawing;
}

void Graphics::DrawMeshInstanced(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                                 const Vector4* values, int count) {
    if (Graphics* g = Get()) g->Queue(mesh, material, matrices, values, count);
}

void Graphics::DrawMesh(const Mesh& mesh, const Material& material, const Matrix4x4& matrix) {
    if (Graphics* g = Get()) g->Queue(mesh, material, &matrix, nullptr, 1);
}

void Graphics::Queue(const Mesh& mesh, const Material& material, const Matrix4x4* matrices,
                     const Vector4* values, int count) {
    if (!drawing || count <= 0 || !matrices) return;
    if (count > MAX_INSTANCES_PER_DRAW) {
        // The warning comes once per system, but the clamp applies to each call: 1500 instances
        // become 1000.
        if (!warnedClamp) {
            Log::Warning("DrawMeshInstanced: " + std::to_string(count) + " instances of " + mesh.name +
                         " in one call; drawing the first " + std::to_string(MAX_INSTANCES_PER_DRAW));
            warnedClamp = true;
        }
        count = MAX_INSTANCES_PER_DRAW;
    }
    queue.AddInstanced(mesh, material, matrices, values, count);
}

void Graphics::BeginFrame() {
    if (window) {
        window->PumpEvents();
        // The pumped events may have resized the window, so the camera is told the size straight
        // after.
        Camera::SetScreenSize(backend->Width(), backend->Height());
    }
}

void Graphics::AfterUpdate(float scaledDt, float /*unscaledDt*/) {
    // Copy: an animation event may enable or destroy animators.
    const auto& all = Animator::All();
    for (size_t i = 0; i < all.size(); ++i) {
        Animator* a = all[i];
        if (a->enabled && a->gameObject().ActiveInHierarchy()) a->Update(scaledDt);
    }
}

namespace {

// True when the mesh's bounding sphere lies wholly outside one plane of the
// view volume. Instanced draws are not tested: a crowd is on screen as a whole.
bool OutsideView(const Matrix4x4& viewProj, const Mesh& mesh, const Matrix4x4& model) {
    const Bounds& b = mesh.GetBounds();
    const Vector3 centre = Vector3(model * Vector4(b.center, 1));
    // The longest model axis scales the whole sphere, which covers uneven scaling: axes of length
    // 2, 1, 1 with extents (0.3, 0.4, 0) give a radius of 0.5 * 2 = 1.
    const float scale = std::max(
        {glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    const float radius = glm::length(b.extents) * scale;
    // glm stores columns, so after the transpose m[i] is row i.
    const Matrix4x4 m = glm::transpose(viewProj);
    // Rows of the clip matrix give the six planes (Gribb and Hartmann).
    const Vector4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    for (const Vector4& p : planes) {
        const float len = glm::length(Vector3(p));
        if (len <= 0) continue;
        // Dividing by the normal's length turns the plane value into a distance that can be
        // compared with the radius; a zero-length normal has been skipped above.
        if ((glm::dot(Vector3(p), centre) + p.w) / len < -radius) return true;
    }
    return false;
}

}  // namespace

FrameSetup Graphics::MakeSetup() const {
    FrameSetup s;
    s.width = backend->Width();
    s.height = backend->Height();
    if (Camera* cam = Camera::main()) {
        s.view = cam->ViewMatrix();
        s.projection = cam->ProjectionMatrix();
        s.cameraPosition = cam->transform().GetPosition();
        s.clearColor = cam->backgroundColor;
        s.clearColorBuffer = cam->clearFlags == Camera::ClearFlags::SolidColor;
    }
    if (Light* light = Light::Main()) {
        s.lightDirection = glm::normalize(light->transform().Forward());
        s.lightColor = light->color * light->intensity;
        s.lightColor.a = 1;
    } else {
        s.lightDirection = glm::normalize(RenderSettings::defaultLightDirection);
    }
    s.ambientColor = RenderSettings::ambientLight;
    s.fog = RenderSettings::fog;
    s.fogColor = RenderSettings::fogColor;
    s.fogStart = RenderSettings::fogStartDistance;
    s.fogEnd = RenderSettings::fogEndDistance;
    return s;
}

void Graphics::Render() {
    if (!drawing) {
        // Pending quads are dropped here, or they would pile up frame after frame. The queue needs
        // no clearing, as Queue refuses draws while the flag is off.
        frameQuads.clear();
        screenshotPath.clear();
        lastScreenshotOk = false;
        return;
    }
    Camera::SetScreenSize(backend->Width(), backend->Height());
    FrameSetup setup = MakeSetup();
    Camera* cam = Camera::main();
    queue.cameraPosition = setup.cameraPosition;
    queue.cameraRotation = cam ? cam->transform().GetRotation() : Quaternion(1, 0, 0, 0);
    queue.camera = cam;

    const auto& renderers = Renderer::All();
    for (size_t i = 0; i < renderers.size(); ++i) {
        Renderer* r = renderers[i];
        if (r) r->Collect(queue);
    }

    // Opaque first in submission order, then transparent ones back to front.
    order.clear();
    // The order list points into queue.items, so nothing may be added to the queue from here until
    // it is cleared: a growing vector would move the items.
    for (const auto& item : queue.items) {
        if (!item.material->IsTransparent()) order.push_back(&item);
    }
    size_t firstTransparent = order.size();
    for (const auto& item : queue.items) {
        if (item.material->IsTransparent()) order.push_back(&item);
    }
    // std::sort with the submission order as tie-break: stable_sort would take a heap buffer every frame.
    std::sort(order.begin() + static_cast<std::ptrdiff_t>(firstTransparent), order.end(),
              [](const RenderQueue::Item* a, const RenderQueue::Item* b) {
                  // Farther items come first. Equal distances fall back to the addresses, which
                  // follow submission order because the items sit in one vector: distances 5, 9, 5
                  // give the 9, then the two 5s as submitted.
                  return a->distance != b->distance ? a->distance > b->distance : a < b;
              });

    RenderStats stats;
    backend->BeginFrame(setup);
    // Without a camera the scene is skipped, but the frame still begins and ends and the overlay
    // is drawn.
    if (cam) {
        const Matrix4x4 viewProj = setup.projection * setup.view;
        for (const RenderQueue::Item* item : order) {
            if (item->mesh->indices.empty()) continue;
            if (item->single && OutsideView(viewProj, *item->mesh, queue.matrices[item->first])) {
                ++stats.culled;
                continue;
            }
            // One offset serves both arrays, so the queue has to hold a value for every matrix.
            backend->Draw(*item->mesh, *item->material, queue.matrices.data() + item->first,
                          queue.values.data() + item->first, item->count);
            ++stats.drawCalls;
            stats.instances += item->count;
            // Counts the full mesh for every instance submitted, whatever the backend then drops
            // or simplifies: 100 instances of 23 triangles add 2300.
            stats.triangles += item->mesh->TriangleCount() * item->count;
        }
    }

    overlay.clear();
    if (overlaySource) overlaySource(overlay);
    overlay.insert(overlay.end(), frameQuads.begin(), frameQuads.end());
    frameQuads.clear();
    if (!overlay.empty()) backend->DrawOverlay(overlay.data(), static_cast<int>(overlay.size()));
    stats.overlayQuads = static_cast<int>(overlay.size());

    // The result stands for this frame only, and the path is cleared next so that one request
    // gives one picture.
    lastScreenshotOk = backend->EndFrame(screenshotPath);
    screenshotPath.clear();
    lastStats = stats;
    // Cleared at the end, not at the start: instanced draws issued before the next Render must
    // still be there when it runs.
    queue.Clear();
}

}  // namespace engine
