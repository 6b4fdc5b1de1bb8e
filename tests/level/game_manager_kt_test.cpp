/*
 * Launches the game on small test levels and checks what GameManager_KT does while a level loads
 * and when it ends: the mesh switches, the boost step, the counting of an outcome and the fail
 * panel. A test writes stored values and static settings first, then builds a GameLaunch, waits
 * until play begins, and reports a win or loss through the TestOutcome component in the scene. The
 * order matters because the level load reads those settings. They are static and outlast a launch,
 * so tests that launch several times clear them for each case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui_builder.h"
#include "engine/core/time.h"
#include "engine/device/system_info.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_config.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "level/game_manager_kt.h"
#include "meta/boost_manager.h"
#include "tests/frame/frame_fixture.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

// Stands in for the boost prompt: it remembers what it was asked, and the
// player's choice is up to the test.
class RecordingBoostPrompt : public BoostManager {
public:
    int prompts = 0;
    std::vector<std::string> boosted;

    // Does not call Continue, so the level load stays at the boost step until the test calls
    // Choose.
    void ShowBoostPrompt() override { ++prompts; }
    // Continues at once, with no player to wait for, so a boost bought earlier is applied during
    // the load itself.
    void BoostLevel(const std::string& name) override {
        boosted.push_back(name);
        Continue();
    }
    void Choose() { Continue(); }
};

class LevelManager : public ::testing::Test {
protected:
    void SetUp() override {
        GameLaunch::ResetRun();
        engine::SystemInfo::Reset();
        PlayerPrefs::SetInt("valuesSet", 1);
        GameConfig::LEVELENDPREDICTION = false;
    }
    // The device description, the switches and the scene information are static, so an edited
    // value would otherwise reach the tests that follow.
    void TearDown() override {
        engine::SystemInfo::Reset();
        GameConfig::ResetDefaults();
        SceneInformation::Reset();
    }

    // Level scenes "2" to "6" from the real level builder, each with the given
    // game manager fields, a component that reports the outcome, and `extra`.
    static std::function<void(engine::World&)> Levels(const std::string& managerFields = "{}",
                                                      std::function<void(engine::Scene&)> extra = {}) {
        // Both arguments are captured by value, because the function is used by the launch after
        // Levels has returned. For "2" and "{}" the level text becomes {"name": "2",
        // "gameManager": {}}.
        return [managerFields, extra](engine::World& w) {
            for (const char* name : {"2", "3", "4", "5", "6"}) {
                GameLaunch::RegisterLevel(
                    w, name,
                    std::string(R"({"name": ")") + name + R"(", "gameManager": )" + managerFields + "}",
                    [extra](engine::Scene& s) {
                        s.CreateObject("Outcome").AddComponent<TestOutcome>();
                        if (extra) extra(s);
                    });
            }
        };
    }
    // In place of the level's own prompt.
    static void AddBoostPrompt(engine::Scene& s) {
        // Must come before the recorder is added: that is a BoostManager too, and the search could
        // return it and switch off the wrong one.
        if (auto* built = engine::FindObjectOfType<BoostManager>(true)) built->gameObject().SetActive(false);
        s.CreateObject("RecordingBoostPrompt").AddComponent<RecordingBoostPrompt>();
    }

    // These helpers look the object up at each call, since a scene load replaces it. The result is
    // dereferenced unchecked, so a level must be loaded first.
    static GameManager_KT& Manager() { return *engine::FindObjectOfType<GameManager_KT>(); }
    // The argument true makes the search include inactive objects; the prompt is switched off
    // whenever it is not open.
    static RecordingBoostPrompt& Prompt() { return *engine::FindObjectOfType<RecordingBoostPrompt>(true); }
    static TestOutcome& Outcome() { return *engine::FindObjectOfType<TestOutcome>(); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->Name(); }
};

TEST_F(LevelManager, MeshModeFollowsTheLevelUnlessTheDeviceCannotDrawInstanced) {
    struct Case {
        const char* name;
        bool instancing;
        const char* gpu;
        const char* fields;
        bool rigged, onRope, onLand;
    };
    // useRiggedMesh turns on all three switches, the rope and land fields one each. Adreno 306 and
    // a device without instancing force all three on although the level asks for none; 506 shows
    // that the name Adreno alone is not enough.
    const Case cases[] = {
        {"instanced level", true, "Mali-G76", "{}", false, false, false},
        {"rigged on the rope only", true, "Mali-G76", R"({"useRiggedMeshOnRope": true})", false, true, false},
        {"rigged on land only", true, "Mali-G76", R"({"useRiggedMeshOnLand": true})", false, false, true},
        {"rigged level", true, "Mali-G76", R"({"useRiggedMesh": true})", true, true, true},
        {"Adreno 3 series", true, "Adreno 306", "{}", true, true, true},
        {"later Adreno", true, "Adreno 506", "{}", false, false, false},
        {"no instanced drawing", false, "Mali-G76", "{}", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp ran once for the whole test, so each case clears what the launch before it left.
        // The device is described before the launch, in time for the level load that reads it.
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 2);
        engine::SystemInfo::Edit().supportsInstancing = c.instancing;
        engine::SystemInfo::Edit().graphicsDeviceName = c.gpu;
        GameLaunch launch(Levels(c.fields));
        ASSERT_TRUE(launch.UntilPlaying());
        EXPECT_EQ(GameConfig::USERIGGEDMESH, c.rigged);
        EXPECT_EQ(GameConfig::USERIGGEDMESHONROPE, c.onRope);
        EXPECT_EQ(GameConfig::USERIGGEDMESHONLAND, c.onLand);
        EXPECT_EQ(Manager().useRiggedMesh, c.rigged);
    }
}

TEST_F(LevelManager, ALevelDrawnInstancedAfterARiggedOneSetsTheSwitchesBack) {
    PlayerPrefs::SetInt("level", 2);
    GameLaunch launch([](engine::World& w) {
        GameLaunch::RegisterLevel(
            w, "2", R"({"name": "2", "gameManager": {"useRiggedMesh": true}})",
            [](engine::Scene& s) { s.CreateObject("Outcome").AddComponent<TestOutcome>(); });
        // Level 3 gives no manager fields at all. The switches are static and still true from
        // level 2, so its load has to write false rather than leave them alone.
        GameLaunch::RegisterLevel(w, "3", R"({"name": "3"})", [](engine::Scene& s) {
            s.CreateObject("Outcome").AddComponent<TestOutcome>();
        });
    });
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_TRUE(GameConfig::USERIGGEDMESH);
    Outcome().Win(5);
    launch.Levels().NextScene();
    ASSERT_TRUE(launch.UntilPlaying());
    ASSERT_EQ(ActiveScene(), "3");
    EXPECT_FALSE(GameConfig::USERIGGEDMESH);
    EXPECT_FALSE(GameConfig::USERIGGEDMESHONROPE);
    EXPECT_FALSE(GameConfig::USERIGGEDMESHONLAND);
}

TEST_F(LevelManager, TheBoostStepOfALevelLoad) {
    struct Case {
        const char* name;
        int stored;
        const char* savedBoost;
        int boostedLevelCount;
        int prompts;
        std::vector<std::string> boosted;
        bool elementsAtOnce;
        const char* savedBoostAfter;
        int countAfter;
    };
    // A boosted load lowers the count by one: 3 becomes 2 and the boost is kept, 1 becomes 0 and
    // the name goes back to "None". At level 3 the saved boost and its count of 2 stay untouched
    // for later.
    const Case cases[] = {
        {"up to level 3 nothing is offered", 3, "None", 0, 0, {}, true, "None", 0},
        {"from level 4 the prompt waits for the player", 4, "None", 0, 1, {}, false, "None", 0},
        {"a boost bought earlier is applied without a prompt",
         4,
         "More People",
         3,
         0,
         {"More People"},
         true,
         "More People",
         2},
        {"its last level load ends it", 6, "Longer Rope", 1, 0, {"Longer Rope"}, true, "None", 0},
        {"a saved boost is not applied up to level 3", 3, "Longer Rope", 2, 0, {}, true, "Longer Rope", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", c.stored);
        SceneInformation::savedBoost = c.savedBoost;
        SceneInformation::boostedLevelCount = c.boostedLevelCount;
        GameLaunch launch(Levels("{}", AddBoostPrompt));
        // Play formally begins while the prompt is still open.
        ASSERT_TRUE(launch.UntilPlaying());
        EXPECT_EQ(Prompt().prompts, c.prompts);
        EXPECT_EQ(Prompt().boosted, c.boosted);
        EXPECT_EQ(Manager().ElementsInitialised(), c.elementsAtOnce);
        // The prompt is open exactly as long as the level's elements wait to be initialised.
        EXPECT_EQ(Prompt().gameObject().ActiveSelf(), !c.elementsAtOnce);
        EXPECT_EQ(SceneInformation::savedBoost, c.savedBoostAfter);
        EXPECT_EQ(SceneInformation::boostedLevelCount, c.countAfter);
        if (!c.elementsAtOnce) {
            Prompt().Choose();
            EXPECT_TRUE(Manager().ElementsInitialised());
            EXPECT_FALSE(Prompt().gameObject().ActiveSelf());
        }
    }
}

TEST_F(LevelManager, ABoughtBoostLastsThreeMoreLoadsAndRestartsCount) {
    PlayerPrefs::SetInt("level", 5);
    SceneInformation::savedBoost = "More People";
    SceneInformation::boostedLevelCount = 3;
    GameLaunch launch(Levels("{}", AddBoostPrompt));
    for (int load = 1; load <= 4; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        ASSERT_TRUE(launch.UntilPlaying());
        // Loads 1 to 3 leave counts of 2, 1 and 0. The third still plays boosted although the name
        // is "None" by then, and the fourth prompts. The recorder is built with the scene, so its
        // own counts start at zero on each load.
        const bool boosted = load <= 3;
        EXPECT_EQ(Prompt().boosted.size(), boosted ? 1u : 0u);
        EXPECT_EQ(Prompt().prompts, boosted ? 0 : 1);
        EXPECT_EQ(SceneInformation::boostedLevelCount, boosted ? 3 - load : 0);
        EXPECT_EQ(SceneInformation::savedBoost, load < 3 ? "More People" : "None");
        // A loss leaves the stored level at 5, where boosts apply, so the restart is a further
        // load of the same level.
        Outcome().Loose(-1);
        launch.Levels().RestartGame();
    }
}

TEST_F(LevelManager, TestModeWinCountsOnceAndPlaysTheNextLevelTwoSecondsLater) {
    PlayerPrefs::SetInt("level", 2);
    GameLaunch launch(Levels(R"({"cpiTesting": true})"));
    ASSERT_TRUE(launch.UntilPlaying());
    // Opened once play has begun, so the start event of level 2 is not in the list.
    EventLog events;
    const int played = LevelsPlayed(), won = LevelsWon();

    Outcome().Win(5);
    // The first outcome settles the level: this loss and the second win must add no event, no
    // count and no further unlock, so level 2 becomes 3 and not 4.
    Outcome().Loose(-2);
    Outcome().Win(5);
    EXPECT_EQ(events.names, (std::vector<std::string>{"gameWon", "gameEnd"}));
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_EQ(SceneInformation::levelLostCount, 0);
    EXPECT_EQ(LevelsPlayed(), played + 1);
    EXPECT_EQ(LevelsWon(), won + 1);

    // The wait is in real time: an advertisement holding the time scale at 0
    // does not hold it up.
    engine::Time::SetTimeScale(0);
    // Stops a tenth of a second short of the change, which then falls into the wait for play
    // below.
    launch.h.Seconds(1.9);
    EXPECT_EQ(ActiveScene(), "2");
    EXPECT_EQ(engine::GameObject::Find("WinPanel"), nullptr);  // no panel in test mode
    EXPECT_EQ(engine::GameObject::Find("LosePanel"), nullptr);
    engine::Time::SetTimeScale(1);
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_EQ(ActiveScene(), "3");
    EXPECT_EQ(events.names.back(), "gameStart");
}

TEST_F(LevelManager, TheFailPanelShowsOnALossButNotAfterAWin) {
    struct Case {
        const char* name;
        std::vector<bool> wins;  // outcomes in order: true = Win, false = Loose
        bool shown;
    };
    const Case cases[] = {
        {"a loss", {false}, true},
        {"a second loss", {false, false}, true},
        {"a loss after a win", {true, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 2);
        GameLaunch launch(Levels("{}", [](engine::Scene& s) {
            auto& canvas = ui_builder::CreateCanvas(s, "LevelCanvas");
            auto& panel = ui_builder::Element(canvas.transform(), "FailUI", {0.5f, 0.5f}, {0, 0}, {600, 400});
            // The panel starts hidden in two ways, inactive and at scale 0, so showing it has to
            // change both.
            panel.transform().SetLocalScale({0, 0, 0});
            panel.gameObject().SetActive(false);
            engine::FindObjectOfType<GameManager_KT>(true)->failUI = &panel;
        }));
        ASSERT_TRUE(launch.UntilPlaying());
        for (bool win : c.wins) {
            if (win) {
                Outcome().Win(5);
            } else {
                Outcome().Loose(-1);
            }
        }
        // Gives the panel time to grow to its full size, as a shown panel is expected at scale 1
        // and not part of the way there.
        launch.h.Seconds(0.25);
        engine::RectTransform& panel = *Manager().failUI;
        EXPECT_EQ(panel.gameObject().ActiveSelf(), c.shown);
        EXPECT_FLOAT_EQ(panel.transform().GetLocalScale().x, c.shown ? 1.f : 0.f);
    }
}

}  // namespace
