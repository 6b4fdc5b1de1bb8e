/*
 * Starts the game inside a test harness: the constructor adds the simulated SDKs and the game's
 * systems, registers the main, shop and level scenes and asks for the main scene. The test then
 * steps frames through h or UntilPlaying. GameConfig, SceneInformation and PlayerPrefs are global
 * and the constructor does not clear them, which is what ResetRun is for.
 */
#include "tests/support/game_launch.h"

#include "content/game_systems.h"
#include "content/level_scene.h"
#include "content/main_scene.h"
#include "content/shop_scene.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/base_game_manager.h"
#include "frame/game_config.h"
#include "frame/game_controller.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "services/simulated_analytics_sdk.h"
#include "services/simulated_attribution_sdk.h"

namespace testing_support {

void GameLaunch::ResetRun() {
    // Switched before the delete, so DeleteAll does not work on a store an earlier test put in
    // place.
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    GameConfig::ResetDefaults();
    SceneInformation::Reset();
}

services::AdMediationSettings GameLaunch::FastAds() {
    services::AdMediationSettings s;
    s.initDelay = 0.1f;
    s.loadDelay = 0.2f;
    s.interstitial.showTime = 3;
    s.rewarded.showTime = 4;
    return s;
}

GameLaunch::GameLaunch(std::function<void(engine::World&)> registerLevels, services::AdMediationSettings ads,
                       uint64_t seed, const GameSystemsOptions& systems)
    : h(seed) {
    // The SDKs the test tunes come first; the game's own set fills in the rest.
    mediation = &h.world.AddSystem<services::SimulatedAdMediation>(std::move(ads));
    h.world.AddSystem<services::SimulatedAttributionSdk>();
    h.world.AddSystem<services::SimulatedInstallAttributionSdk>();
    h.world.AddSystem<services::SimulatedAnalyticsSdk>();
    AddGameSystems(h.world, systems);
    h.world.RegisterScene("Main", 0, BuildMainScene);
    h.world.RegisterScene("Shop", 1, BuildShopScene);
    if (registerLevels) registerLevels(h.world);
    engine::SceneManager::LoadScene("Main");
}

void GameLaunch::RegisterLevel(engine::World& world, const std::string& name, const std::string& json,
                               std::function<void(engine::Scene&)> extra) {
    nlohmann::json parsed = nlohmann::json::parse(json);
    // The builder runs when the scene is loaded, after this call has returned, so it captures
    // copies. If ParseLevel gives no level, its objects are left out, while extra still runs.
    world.RegisterScene(name, -1, [name, parsed, extra](engine::Scene& scene) {
        auto level = ParseLevel("levels/" + name + ".json", parsed);
        if (level) BuildLevelObjects(scene, *level);
        if (extra) extra(scene);
    });
}

GameController& GameLaunch::Controller() const {
    return *GameController::Instance;
}
MySceneManager& GameLaunch::Levels() const {
    return *MySceneManager::Instance;
}

BaseGameManager* GameLaunch::LevelManager() const {
    return engine::FindObjectOfType<BaseGameManager>();
}

// Sees a start raised during its own frames; one raised before the call goes unnoticed and the
// wait runs out.
bool GameLaunch::UntilPlaying(int maxFrames) {
    bool started = false;
    auto id = BaseGameManager::gameStart.Add([&started] { started = true; });
    bool ok = h.Until([&started] { return started; }, maxFrames);
    // The handler refers to a local variable, so it must be gone before this returns.
    BaseGameManager::gameStart.Remove(id);
    return ok;
}

}  // namespace testing_support
