// Opens the real window with a small scene: a fixed box, a box that follows
// the dragged mouse, and an overlay button that lights up while pressed. It
// runs for a while, writes a screenshot and prints what happened, for the
// window smoke test. (The crowd's frame rate in the window is measured by
// bench/render_bench.)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"

using namespace engine;

namespace {

struct Options {
    // Counts only while frames is 0; a positive --frames wins wherever it stands on the command
    // line.
    double seconds = 5;
    int frames = 0;  // > 0: stop after this many frames instead
    std::string screenshot = "windowtest.png";
    double targetFps = 0;
    int width = 540, height = 960;
};

// An unknown option is reported and passed over, and the run goes on with the rest.
Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument whatever it looks like. At the end of the line it gives "":
        // the number options then read 0, while --size keeps its defaults. "--size 720" sets the
        // width alone and leaves the height at 960.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--seconds")
            o.seconds = std::atof(next());
        else if (a == "--frames")
            o.frames = std::atoi(next());
        else if (a == "--screenshot")
            o.screenshot = next();
        else if (a == "--fps")
            o.targetFps = std::atof(next());
        else if (a == "--size")
            std::sscanf(next(), "%dx%d", &o.width, &o.height);
        else
            std::fprintf(stderr, "windowtest: unknown option %s\n", a.c_str());
    }
    return o;
}

// The steady clock isn't moved by changes to the system time. Its zero point is arbitrary, so only
// differences between two calls mean anything.
double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt = Parse(argc, argv);
    World world;
    GraphicsConfig config;
    config.headless = false;
    config.window.width = opt.width;
    config.window.height = opt.height;
    Graphics& graphics = world.AddSystem<Graphics>(config);
    Window* window = graphics.GetWindow();
    // Exit code 2 means no window, kept apart from the 3 returned at the end for a missing
    // screenshot.
    if (!window) {
        std::fprintf(stderr, "windowtest: no window could be opened\n");
        return 2;
    }

    auto& camGo = world.CreateGameObject("Main Camera");
    camGo.tag = "MainCamera";
    Camera& cam = camGo.AddComponent<Camera>();
    cam.backgroundColor = Color{0.55f, 0.75f, 0.95f, 1};
    camGo.transform().SetPosition({0, 6, -10});
    camGo.transform().LookAt({0, 0, 0});
    auto& sun = world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Light>();
    RenderSettings::fog = true;
    // The same colour as the background, so distant ground fades into it without an edge. The
    // boxes start about 12 units from the camera, well short of the fog's start at 20.
    RenderSettings::fogColor = cam.backgroundColor;
    RenderSettings::fogStartDistance = 20;
    RenderSettings::fogEndDistance = 60;

    auto& ground = world.CreateGameObject("Ground");
    ground.AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>(Primitives::Plane(30, 40));
    ground.AddComponent<MeshRenderer>().SetSharedMaterial(
        MakeMaterial(ShaderKind::Lit, Color{0.35f, 0.7f, 0.3f, 1}));

    // One mesh serves both boxes; only their materials differ.
    auto boxMesh = std::make_shared<Mesh>(Primitives::RoundedBox({1, 1, 1}, 0.15f, 2));
    auto& fixed = world.CreateGameObject("FixedBox");
    fixed.transform().SetPosition({-2, 0.5f, 1});
    fixed.AddComponent<MeshFilter>().mesh = boxMesh;
    // The fixed box shows the fill shader: its lower half in the fill colour.
    auto fill = MakeMaterial(ShaderKind::LitFill, Color{0.9f, 0.2f, 0.2f, 1});
    fill->SetColor("_FillColor", Color{0.2f, 0.3f, 0.9f, 1});
    fill->SetFloat("_Offset", 0.5f);
    fixed.AddComponent<MeshRenderer>().SetSharedMaterial(fill);

    auto& follower = world.CreateGameObject("Follower");
    follower.transform().SetPosition({0, 0.5f, 0});
    follower.AddComponent<MeshFilter>().mesh = boxMesh;
    follower.AddComponent<MeshRenderer>().SetSharedMaterial(
        MakeMaterial(ShaderKind::Lit, Color{1.0f, 0.8f, 0.1f, 1}));
    auto& label = world.CreateGameObject("Label");
    // As a child of the follower the label moves along with it, so moveFollower sets one position
    // only.
    label.transform().SetParent(&follower.transform(), false);
    label.transform().SetLocalPosition({0, 1.0f, 0});
    auto& text = label.AddComponent<TextMesh>();
    text.text = "drag me";
    text.faceCamera = true;

    // Input straight from the window: a press on the button lights it; a drag
    // elsewhere moves the follower over the ground.
    const Vector2 buttonMin(170, 60), buttonMax(370, 160);
    // pressed and onButton describe the pointer now and are cleared on release; everOnButton and
    // dragged stay true once set, for the printout at the end.
    bool pressed = false, onButton = false, everOnButton = false, dragged = false;
    // The hit test and the overlay use the same corners, so what lights up is what is drawn. They
    // are fixed pixels: x from 170 to 370 is centred on 270, the middle of the default width of
    // 540, and doesn't follow --size.
    auto inButton = [&](Vector2 p) {
        return p.x >= buttonMin.x && p.x <= buttonMax.x && p.y >= buttonMin.y && p.y <= buttonMax.y;
    };
    // Puts the follower where the pointer's ray crosses the plane y = 0.5, the height it starts
    // at. From a camera at height 6, a direction y of -0.55 gives t = -5.5 / -0.55 = 10. A ray
    // almost parallel to the plane, or one that would cross it behind the camera (t <= 0), leaves
    // the follower in place and doesn't count as a drag.
    auto moveFollower = [&](Vector2 p) {
        Ray r = cam.ScreenPointToRay(p);
        if (std::abs(r.direction.y) < 1e-5f) return;
        float t = (0.5f - r.origin.y) / r.direction.y;
        if (t > 0) {
            follower.transform().SetPosition(r.GetPoint(t));
            dragged = true;
        }
    };
    bool quit = false;
    window->onQuit = [&] { quit = true; };
    window->onPointer = [&](const PointerEvent& e) {
        if (e.kind == PointerEvent::Kind::Down) {
            pressed = true;
            onButton = inButton(e.position);
            // Set only by a press that begins on the button; sliding onto it later lights it but
            // isn't reported as pressed.
            everOnButton = everOnButton || onButton;
            if (!onButton) moveFollower(e.position);
        } else if (e.kind == PointerEvent::Kind::Up) {
            pressed = false;
            onButton = false;
        } else if (pressed) {
            // Decided afresh at each move while held: sliding off the button starts moving the
            // follower, and sliding onto it stops that.
            onButton = inButton(e.position);
            if (!onButton) moveFollower(e.position);
        }
    };
    window->onKey = [&](const KeyEvent& k) {
        if (k.key == KeyCode::Escape && k.down) quit = true;
    };
    // The quads are built from the current pointer state, so the button's colour follows the
    // callbacks. The shadow goes in first so that the button covers it, leaving a strip of 6
    // pixels at two sides.
    graphics.SetOverlaySource([&](std::vector<ScreenQuad>& out) {
        ScreenQuad shadow;
        shadow.min = buttonMin + Vector2(6, -6);
        shadow.max = buttonMax + Vector2(6, -6);
        shadow.color = Color{0, 0, 0, 0.35f};
        out.push_back(shadow);
        ScreenQuad button;
        button.min = buttonMin;
        button.max = buttonMax;
        button.color = pressed && onButton ? Color{0.1f, 0.8f, 0.2f, 1} : Color{0.95f, 0.45f, 0.1f, 1};
        out.push_back(button);
    });

    FramePacer pacer(opt.targetFps);
    pacer.Wait();
    // Taken after the scene is built, so set-up doesn't use up the --seconds.
    const double start = Now();
    int frame = 0;
    long long drawCalls = 0, triangles = 0;
    // The first 10 frames are left out of the figures, as start-up work would distort them. This
    // value is replaced when frame 10 begins.
    double measureStart = start;
    const int warmup = 10;
    // Escape or closing the window ends the run after one more frame, which is the one photographed.
    while (true) {
        // frame counts the finished frames, so the one about to run is frame + 1: with --frames 5
        // the last is the turn where frame is 4.
        bool last = quit || (opt.frames > 0 ? frame + 1 >= opt.frames : Now() - start >= opt.seconds);
        // Must come before StepFrame, so that the picture is of the frame drawn there.
        if (last) graphics.RequestScreenshot(opt.screenshot);
        // Read just before frame 10 is stepped, so the time covers the same frames as the sums
        // below.
        if (frame == warmup) measureStart = Now();
        world.StepFrame(pacer.Wait());
        if (frame >= warmup) {
            drawCalls += graphics.LastFrameStats().drawCalls;
            triangles += graphics.LastFrameStats().triangles;
        }
        ++frame;
        if (last) break;
    }
    const double elapsed = Now() - measureStart;
    // A run of 100 frames measures 90. With 10 or fewer this is zero or negative, and the averages
    // are not printed.
    const int measured = frame - warmup;
    Vector3 p = follower.transform().GetPosition();
    std::printf("frames: %d\n", frame);
    std::printf("final position: %.3f %.3f %.3f\n", p.x, p.y, p.z);
    std::printf("dragged: %s\n", dragged ? "yes" : "no");
    std::printf("button pressed: %s\n", everOnButton ? "yes" : "no");
    std::printf("screenshot: %s\n",
                graphics.LastScreenshotWritten() ? opt.screenshot.c_str() : "not written");
    if (measured > 0 && elapsed > 0) {
        std::printf("fps: %.1f\n", measured / elapsed);
        std::printf("draw calls per frame: %.1f\n", static_cast<double>(drawCalls) / measured);
        std::printf("triangles per frame: %.0f\n", static_cast<double>(triangles) / measured);
    }
    std::fflush(stdout);
    // Only the screenshot decides between 0 and 3. The drag and button results are just printed,
    // for whoever reads the output to judge.
    return graphics.LastScreenshotWritten() ? 0 : 3;
}
