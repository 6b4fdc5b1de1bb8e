// A whole headless run of the game with every SDK log on and the publisher's
// API configured: no identifier, key or token appears in any log line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "content/game_systems.h"
#include "content/level_runner.h"
#include "content/main_scene.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/net/url.h"
#include "engine/net/web_requests.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "frame/game_config.h"
#include "frame/scene_information.h"
#include "publisher/ads.h"
#include "publisher/ads_manager.h"
#include "publisher/analytics_manager.h"
#include "publisher/device_info.h"
#include "publisher/qv_manager.h"
#include "tests/support/harness_local_server.h"

namespace fs = std::filesystem;

namespace {

// A value the run must keep out of its logs, with the environment variable that supplies it, if
// there is one.
struct Secret {
    const char* variable;  // "" = not from the environment
    std::string value;
};

TEST(WholeRunLog, NoIdentifierOrKeyInAnyLineOfAHeadlessRun) {
    testing_support::LocalPublisherServer server(testing_support::LocalPublisherServer::BuiltVideo());
    ASSERT_TRUE(server.Running());
    // The order matters: entries 4 and 5, the two without a variable, are read by index below as
    // the device's unique and advertising ids.
    const std::vector<Secret> secrets = {
        {"QV_SDK_KEY", "sdkkey_" + std::string(79, 'K')},
        {"QV_TENJIN_API_KEY", "TENJINKEY0123456789ABCDEFGHIJKLM"},
        {"QV_ADJUST_APP_TOKEN", "adjusttoken77"},
        {"QV_FB_CLIENT_TOKEN", "fbclienttoken55"},
        {"", "device&id=9f3c"},
        {"", "adid-4e1b-77d2"},
    };
    for (const auto& s : secrets)
        if (*s.variable) setenv(s.variable, s.value.c_str(), 1);
    setenv("QV_URL_PROD", server.ApiBase().c_str(), 1);
    setenv("QV_DATA_PRIVACY_URL", "https://privacy.example/ropeslide", 1);

    // The game's assets, with every log category on and the social SDK configured.
    const fs::path dir = fs::temp_directory_path() / ("rs_whole_run_" + std::to_string(::getpid()));
    // The folder is named after the process id, so runs side by side do not share it. A leftover
    // with the same id has to go first, because a plain recursive copy fails on files that already
    // exist.
    fs::remove_all(dir);
    fs::copy(ROPESLIDE_ASSETS_DIR, dir, fs::copy_options::recursive);
    const fs::path settings = dir / "settings" / "qv_config.json";
    nlohmann::json config = nlohmann::json::parse(std::ifstream(settings));
    config["activeLogs"] = 7;
    config["FbAppId"] = "1234567890";
    // The edit goes to the copy, not to the source assets. The temporary stream closes at the end
    // of this statement, so the file is complete before anything loads it.
    std::ofstream(settings) << config.dump(2);

    engine::Log::SetConsoleEnabled(false);
    // The capture is declared outside the world's block, so it also holds the lines written while
    // the world quits and is torn down.
    engine::LogCapture log;
    engine::Resources::SetRoot(dir.string());
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    GameConfig::ResetDefaults();
    SceneInformation::Reset();
    engine::Random::InitState(1);
    DeviceInfo::Reset();
    DeviceInfo::Current().testBuild = true;  // development build: the SDK's logs stay on
    DeviceInfo::Current().uniqueId = secrets[4].value;
    DeviceInfo::Current().advertisingId = secrets[5].value;
    AnalyticsManager::SHOW_DEBUG = true;
    {
        engine::World world;
        AddGameSystems(world, GameSystemsOptions{});
        RegisterGameScenes(world);
        engine::SceneManager::LoadScene("Main");
        LevelRunner runner(world);
        for (int level = 1; level <= 2; ++level) {
            ASSERT_TRUE(runner.PlayCurrentLevel().won) << "level " << level;
            runner.GoToNextLevel();
        }
        world.SendApplicationPause(true);
        world.SendApplicationPause(false);
        QVManager::instance->adsManager->DisplayGDPR();  // no consent region: the privacy page
        Ads& box = *BaseManager::CROSSPROMO;
        box.Show();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The local server answers in real time while the world advances only by StepFrame. Each
        // turn steps 1/60 s of game time and then sleeps 2 ms, and the steady clock ends the wait
        // after ten seconds if the box never shows.
        while (!box.IsShown() && std::chrono::steady_clock::now() < end) {
            world.StepFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(box.IsShown());
        box.button->Press();
        world.Quit();
        // The requests are drained while the world that owns their system still exists, and before
        // the server's counts are read below.
        world.GetSystem<engine::net::WebRequests>()->Drain(5);
    }
    AnalyticsManager::SHOW_DEBUG = false;
    for (const auto& s : secrets)
        if (*s.variable) unsetenv(s.variable);
    unsetenv("QV_URL_PROD");
    unsetenv("QV_DATA_PRIVACY_URL");
    fs::remove_all(dir);
    DeviceInfo::Reset();

    // The run did send what the logs would speak of.
    EXPECT_EQ(server.Received("/v6/analytics/session").size(), 2u);
    EXPECT_FALSE(server.Received("/v6/ads/request").empty());
    EXPECT_EQ(server.Received("/v6/ads/display").size(), 1u);
    EXPECT_EQ(server.Received("/v6/ads/click").size(), 1u);
    // These two lines show that request and analytics logging were really on. With logging off,
    // the search below would find nothing and pass without having checked anything.
    EXPECT_TRUE(log.Contains("[Brevlin - Request][POST]"));
    EXPECT_TRUE(log.Contains("DebugSession "));

    for (const auto& s : secrets) {
        // Each value is searched for both raw and URL-encoded, since a logged address would hold
        // the encoded form. The device id contains & and =, so its two forms differ (& becomes
        // %26); for a value of plain letters and digits they are the same.
        for (const std::string& form : {s.value, engine::net::UrlEncode(s.value)}) {
            for (const auto& e : log.Entries())
                EXPECT_EQ(e.message.find(form), std::string::npos) << "\"" << form << "\" in: " << e.message;
        }
    }
}

}  // namespace
