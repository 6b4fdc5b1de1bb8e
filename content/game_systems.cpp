/*
 * Registers the engine's systems in a world, joins them to the window and to each other, and adds
 * the simulated services. The options decide between a windowed and a headless run, which differ
 * in their audio, haptics and on-screen views. The order of the calls matters where one step looks
 * up or connects what an earlier one added. FindGeneratedAssets is a separate helper that finds a
 * folder fit for the generatedAssets option.
 */
#include "content/game_systems.h"

#include <filesystem>

#include "content/ui_ad_overlay.h"
#include "content/ui_rate_prompt.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/url_opener.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/haptics/haptics.h"
#include "engine/input/input_system.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "engine/rope/physics_rope_colliders.h"
#include "engine/rope/rope_system.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/sprite_loader.h"
#include "engine/ui/ui_input_bridge.h"
#include "engine/ui/ui_renderer.h"
#include "publisher/device_info.h"
#include "services/sdk_services.h"
#include "services/simulated_ad_mediation.h"
#include "services/simulated_rate_prompt.h"

void AddGameSystems(engine::World& world, const GameSystemsOptions& options) {
    engine::GraphicsConfig graphicsConfig;
    graphicsConfig.headless = options.headless;
    graphicsConfig.recordDraws = options.recordDraws;
    graphicsConfig.window.width = options.width;
    graphicsConfig.window.height = options.height;
    // The window is pumped in the graphics system's frame start, so it comes
    // before the input system to reach the same frame's poll.
    auto& graphics = world.AddSystem<engine::Graphics>(graphicsConfig);
    auto& input = world.AddSystem<engine::InputSystem>();
    world.AddSystem<engine::UIInputBridge>();
    world.AddSystem<engine::EventSystem>();
    // Without a window there is nothing to wire, and input has to come from elsewhere.
    if (engine::Window* window = graphics.GetWindow()) {
        // In the window, pages open in the system's browser; headless they are only logged.
        DeviceInfo::Current().openUrl = [](const std::string& url) { engine::OpenUrlInBrowser(url); };
        // These callbacks outlive this function. They refer to the input system, the world and the
        // window themselves, so those must exist for as long as a callback can fire.
        window->onPointer = [&input](const engine::PointerEvent& e) { input.PushPointer(e); };
        window->onKey = [&input](const engine::KeyEvent& e) { input.PushKey(e); };
        window->onPause = [&world](bool paused) { world.SendApplicationPause(paused); };
        window->onText = [&input](const char* text) { input.PushText(text); };
        input.textInputHandler = [window](bool on) { window->SetTextInput(on); };
        window->onResize = [](int w, int h) {
            engine::Screen::SetSize(w, h);
            engine::Camera::SetScreenSize(w, h);
        };
    }
    // Sets the starting size, since onResize reports later changes. Screen and Camera must get the
    // same numbers, or pointer positions and the camera's view would disagree.
    engine::Screen::SetSize(graphics.ScreenWidth(), graphics.ScreenHeight());
    engine::Camera::SetScreenSize(graphics.ScreenWidth(), graphics.ScreenHeight());

    world.AddSystem<engine::PhysicsWorld>();
    world.AddSystem<engine::RopeSystem>();
    // Needs both the physics world and the rope system in place, so it follows their registration.
    engine::ConnectRopeToPhysics(world);
    // Unlike the others, this system may have been added by the caller already, and a second one
    // is avoided.
    if (!world.GetSystem<engine::TweenSystem>()) world.AddSystem<engine::TweenSystem>();
    auto& ui = world.AddSystem<engine::UIRenderer>();
    graphics.SetOverlaySource(&engine::UIRenderer::AppendFrameQuads);
    // Building the interface each frame is skipped when graphics draws nothing.
    ui.buildEachFrame = graphics.Draws();
    world.AddSystem<engine::Audio>(options.headless ? engine::AudioBackendKind::Null
                                                    : engine::AudioBackendKind::Device);
    world.AddSystem<engine::Haptics>(options.headless ? engine::HapticsBackendKind::Recording
                                                      : engine::HapticsBackendKind::Device);

    services::AddSimulatedServices(world, options.dataDir);
    // The views are handed over as unique pointers, so the services own them. In a headless run
    // the services keep working without these views.
    if (!options.headless) {
        if (auto* ads = world.GetSystem<services::SimulatedAdMediation>())
            ads->SetOverlay(std::make_unique<UIAdOverlay>());
        if (auto* rate = world.GetSystem<services::SimulatedRatePrompt>())
            rate->SetView(std::make_unique<UIRatePrompt>());
    }

    if (!options.generatedAssets.empty()) {
        engine::Resources::SetGeneratedRoot(options.generatedAssets);
        engine::SpriteLoader::LoadFolder(options.generatedAssets + "/Sprites");
    }
}

// Walks up from the program's folder and returns the nearest match. For /game/build/bin/app it
// tries generated_assets in /game/build/bin, /game/build, /game and then the root. With no match
// the result is empty, and AddGameSystems then skips asset loading.
std::string FindGeneratedAssets(const std::string& programPath) {
    namespace fs = std::filesystem;
    // With an error code these calls do not throw: a folder that cannot be read counts as not
    // found, and a failed path lookup leaves nothing to walk.
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(programPath), ec);
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        fs::path candidate = dir / "generated_assets";
        if (fs::is_directory(candidate, ec)) return candidate.string();
        // The parent of a root folder is the root itself, never empty, so without this the loop
        // would not end.
        if (dir == dir.parent_path()) break;
    }
    return {};
}
