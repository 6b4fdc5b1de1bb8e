#pragma once

#include <functional>
#include <string>

#include "content/game_systems.h"
#include "content/level_file.h"
#include "services/simulated_ad_mediation.h"
#include "tests/support/harness.h"

class GameController;
class MySceneManager;
class BaseGameManager;

namespace testing_support {

// One launch of the game headless: the simulated SDKs, the UI systems, the
// main scene and whatever level scenes the test registers. The store
// (PlayerPrefs) outlives it, so launches in a row see each other's data.
class GameLaunch {
public:
    // Call before the first launch of a test: empty store, default switches.
    static void ResetRun();

    // systems: headless by default; a benchmark may ask for the window.
    explicit GameLaunch(std::function<void(engine::World&)> registerLevels = {},
                        services::AdMediationSettings ads = FastAds(), uint64_t seed = 1,
                        const GameSystemsOptions& systems = {});

    Harness h;
    services::SimulatedAdMediation* mediation = nullptr;

    static services::AdMediationSettings FastAds();

    // Registers a level scene built from JSON text through the real level builder,
    // plus `extra` for test-only objects.
    static void RegisterLevel(engine::World& world, const std::string& name, const std::string& json,
                              std::function<void(engine::Scene&)> extra = {});

    GameController& Controller() const;
    MySceneManager& Levels() const;
    BaseGameManager* LevelManager() const;
    // Steps until the level's game manager has started the game.
    bool UntilPlaying(int maxFrames = 600);
};

}  // namespace testing_support
