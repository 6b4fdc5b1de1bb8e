// The template game's map chooser and menus: maps in level order, then a
// random one kept until the next win; the release of unused assets asked of
// the engine once; each menu button through an interstitial to its state.
#include "publisher/resources_manager.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/world.h"
#include "engine/resources/resource_cache.h"
#include "engine/ui/button.h"
#include "publisher/data_manager.h"
#include "publisher/game.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"
#include "publisher/setting_manager.h"
#include "publisher/template_markers.h"
#include "publisher/template_menus.h"
#include "tests/support/publisher_fixture.h"

namespace {

using testing_support::PublisherLaunch;

// Builds the template game by hand on top of a publisher launch. The order matters: map templates
// before they are counted, buttons before the menus wake, and the menus given to the game before
// the frame in which it starts.
class TemplateGame : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetPublisherWorld();
        // The cache is static, so it is emptied before and after each test to keep templates from
        // leaking between them.
        engine::ResourceCache::Clear();
        // Ten maps, Map0 to Map9; CountMaps() below has to find them, so they are registered
        // first.
        for (int i = 0; i < 10; ++i) {
            engine::ResourceCache::RegisterTemplate(
                "Maps/Map" + std::to_string(i),
                {"Map" + std::to_string(i), [](engine::GameObject& root) { root.AddComponent<Map>(); }});
        }
        run = std::make_unique<PublisherLaunch>();
        run->h.Frames(1);
        engine::World& w = run->h.world;
        engine::GameObject& root = w.CreateGameObject("Template");
        data = &root.AddComponent<DataManager>();
        resources = &root.AddComponent<ResourcesManager>();
        resources->numberMaps = ResourcesManager::CountMaps();
        // Random choice starts at index 3, which leaves Map0 to Map2 to the ordered levels.
        resources->ignoreFirstMapRandom = 3;
        game = &root.AddComponent<Game>();
        {
            // The buttons are in place when the menus wake and take their handlers.
            engine::BuildScope scope;
            // Makes a menu object with a child button and hands the button back through the second
            // argument. The caller adds the menu component and wires the button to it.
            auto menu = [&w](const char* name, engine::Ref<engine::Button>& button) -> engine::GameObject& {
                engine::GameObject& go = w.CreateGameObject(name);
                button = &w.CreateGameObject("Button", &go.transform()).AddComponent<engine::Button>();
                return go;
            };
            engine::Ref<engine::Button> play, back, retry, next;
            engine::GameObject& homeObject = menu("MenuHome", play);
            engine::Ref<engine::Button> setting =
                &w.CreateGameObject("Setting", &homeObject.transform()).AddComponent<engine::Button>();
            home = &homeObject.AddComponent<MenuHome>();
            home->bPlay = play;
            home->bSetting = setting;
            playing = &menu("MenuGame", back).AddComponent<MenuGame>();
            playing->bBack = back;
            lose = &menu("MenuLose", retry).AddComponent<MenuLose>();
            lose->bRetry = retry;
            win = &menu("MenuWin", next).AddComponent<MenuWin>();
            win->bNext = next;
        }
        game->menuHome = home;
        game->menuGame = playing;
        game->menuLose = lose;
        game->menuWin = win;
        run->h.Frames(1);  // the game starts at Home
    }
    void TearDown() override { engine::ResourceCache::Clear(); }

    // Gives "none" when the game has no map, so that a failed comparison prints a readable name.
    std::string MapName() const { return game->map ? game->map->gameObject().name : "none"; }

    // Owns the world in which the objects below live. The raw pointers are only borrowed and are
    // valid no longer than this run.
    std::unique_ptr<PublisherLaunch> run;
    DataManager* data = nullptr;
    ResourcesManager* resources = nullptr;
    Game* game = nullptr;
    MenuHome* home = nullptr;
    MenuGame* playing = nullptr;
    MenuLose* lose = nullptr;
    MenuWin* win = nullptr;
};

// Levels 1 to 10 use the map with the index level - 1, so level 1 gets Map0 and level 10 gets
// Map9. From level 11 on a random map is picked, kept through losses and picked again after a win.
TEST_F(TemplateGame, MapsFollowTheLevelThenARandomOneStaysUntilAWin) {
    ASSERT_EQ(resources->numberMaps, 10);
    ASSERT_EQ(game->state(), Game::States::Home);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(MapName(), "Map" + std::to_string(level - 1));
        game->SetState(Game::States::Playing);
        // The win raises the level, and going back to Home brings in the map for it.
        game->Win();
        game->SetState(Game::States::Home);
    }
    // Ten wins from level 1 lead to 11, one past the last map, where the random choice begins.
    EXPECT_EQ(data->GetLevel(), 11);
    std::set<std::string> seen;
    for (int round = 0; round < 30; ++round) {
        const std::string map = MapName();
        // Skips the three letters of "Map": "Map7" gives 7.
        const int n = std::stoi(map.substr(3));
        EXPECT_GE(n, 3);
        EXPECT_LE(n, 9);
        seen.insert(map);
        game->SetState(Game::States::Playing);
        game->Lose();
        game->SetState(Game::States::Home);
        EXPECT_EQ(MapName(), map) << "a loss keeps the map";
        game->SetState(Game::States::Playing);
        game->Win();
        game->SetState(Game::States::Home);
    }
    // Seven maps can come up, 3 to 9. More than three different ones in thirty rounds tells a
    // random choice from a fixed or barely changing one.
    EXPECT_GT(seen.size(), 3u);
    // Destroyed maps leave the world only as a frame ends, so one has to run before they are
    // counted.
    run->h.Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<Map>().size(), 1u) << "the old maps are gone";
}

// With 4 maps and a random start of 7, the start is past the last index, 3, and Map3 is the
// result. A negative start must still give a map, a single map serves any level, and with no maps
// the result is null and a log line.
TEST_F(TemplateGame, OddMapSettingsGiveAMapOrNoneButNeverAFault) {
    struct Case {
        const char* name;
        int numberMaps, ignoreFirst, level;
        // "none" expects a null result. An empty text expects some map without fixing which, since
        // the choice is random.
        const char* expected;
    };
    for (const Case& c :
         {Case{"no maps", 0, 0, 1, "none"}, Case{"random range past the last map", 4, 7, 9, "Map3"},
          Case{"negative first random", 4, -5, 6, ""}, Case{"one map", 1, 0, 50, "Map0"}}) {
        SCOPED_TRACE(c.name);
        resources->numberMaps = c.numberMaps;
        resources->ignoreFirstMapRandom = c.ignoreFirst;
        // The chooser keeps its last random map until a win, so without this call a map from the
        // previous case could be returned again.
        resources->ForgetLastMap();
        data->SetInt(DataManager::LEVEL, c.level);
        auto map = resources->GetMap();
        if (std::string(c.expected) == "none") {
            EXPECT_EQ(map, nullptr);
            EXPECT_TRUE(run->h.log.Contains("[ResourcesManager] no map templates"));
        } else {
            ASSERT_NE(map, nullptr);
            if (*c.expected) {
                EXPECT_EQ(map->name, c.expected);
            }
        }
    }
}

TEST_F(TemplateGame, UnusedAssetsAreReleasedOnceOnTheNextFrame) {
    auto clip = engine::ResourceCache::LoadText("settings/qv_config");
    ASSERT_NE(clip, nullptr);
    // Gives up the only reference taken here, so that the text is unused when the release is asked
    // for.
    clip.reset();
    const int runs = engine::ResourceCache::UnloadRuns();
    resources->UnloadUnusedAssets();
    // A second request in the same frame must join the first and not add a run of its own.
    resources->UnloadUnusedAssets();
    EXPECT_EQ(engine::ResourceCache::UnloadRuns(), runs) << "not in the frame that asked";
    // The release is due in the first frame; the second one shows that it does not repeat.
    run->h.Frames(2);
    EXPECT_EQ(engine::ResourceCache::UnloadRuns(), runs + 1);
}

// The same load is done twice, without and with its log category. The log is cleared at the start
// of each pass, so the count is 0 and then 1.
TEST_F(TemplateGame, ResourceLoadingIsLoggedOnlyWithItsCategory) {
    for (bool on : {false, true}) {
        run->h.log.Clear();
        run->Hub().qvConfig->activeLogs = on ? QVLogCategories::BVResourceLoad : QVLogCategories::None;
        resources->LoadDictionary<engine::TextAsset>("I18n");
        EXPECT_EQ(run->h.log.Count("[Brevlin - Ressource Loader] [I18n] : 3 TextAsset load !"), on ? 1 : 0);
    }
}

// The presses walk the whole cycle: Home to Playing and back, then through a loss and through a
// win, each time ending at Home. No frame runs between a press and its check, so a refused ad has
// to let the step go on within the press.
TEST_F(TemplateGame, EachMenuButtonLeadsToItsStateThroughAnInterstitial) {
    // The settings button opens the SDK's panel at once and leaves the state alone.
    SettingManager& settings = *run->Hub().settingManager;
    ASSERT_FALSE(settings.IsShown());
    home->bSetting->Press();
    EXPECT_TRUE(settings.IsShown());
    EXPECT_EQ(game->state(), Game::States::Home);
    settings.bClose->Press();

    home->bPlay->Press();  // the run's first interstitial request: refused, the step goes on at once
    EXPECT_EQ(game->state(), Game::States::Playing);
    // Exactly one of these two menus may be active: the state change shows the new one and hides
    // the old one.
    EXPECT_TRUE(playing->gameObject().ActiveSelf());
    EXPECT_FALSE(home->gameObject().ActiveSelf());
    playing->bBack->Press();
    EXPECT_EQ(game->state(), Game::States::Home);
    home->bPlay->Press();
    game->Lose();
    EXPECT_TRUE(lose->gameObject().ActiveSelf());
    lose->bRetry->Press();
    EXPECT_EQ(game->state(), Game::States::Home);
    home->bPlay->Press();
    game->Win();
    win->bNext->Press();
    EXPECT_EQ(game->state(), Game::States::Home);
    // A count of 0 confirms that every step above took the path without an ad.
    EXPECT_EQ(run->mediation->Recorder().Count("ShowInterstitial"), 0) << "the ads were not loaded yet";
}

}  // namespace
