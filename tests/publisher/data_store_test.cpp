/*
 * Launches the publisher hub in a test world and checks its stored player data from both ends:
 * through the data manager's methods and through the raw PlayerPrefs keys beneath them. The
 * fixture resets the stored state and launches the hub before a test body runs, so start-up values
 * such as the launch count and the language are already written by then. Tests stage a state by
 * writing prefs directly, call a method, then read back prefs, log lines and sent events. The last
 * two tests add the game template's own components to the same world.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "publisher/data_manager.h"
#include "publisher/game.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/template_menus.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

class DataStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset must precede the launch, because starting the hub already reads and writes
        // stored values.
        ResetPublisherWorld();
        run = std::make_unique<PublisherLaunch>();
        run->h.Frames(1);
    }
    QVDataManager& data() { return *run->Hub().dataManager; }
    // Held by pointer so that the launch is built in SetUp, after the reset; a plain member would
    // be built with the fixture, before it.
    std::unique_ptr<PublisherLaunch> run;
};

TEST_F(DataStoreTest, FreshInstallDefaults) {
    EXPECT_TRUE(data().GetSoundEffect());
    EXPECT_TRUE(data().GetSoundMusic());
    // The SDK's vibration follows the game's switch, off on a fresh install.
    EXPECT_FALSE(data().GetVibration());
    EXPECT_TRUE(data().GetGdprAds());
    EXPECT_TRUE(data().GetGdprAnalytics());
    // The first launch stores the system's language (English on the default device).
    EXPECT_EQ(data().GetLanguage(), "EN");
    EXPECT_TRUE(data().HasLanguage());
    EXPECT_EQ(data().GetAdvertisingId(), "");
    EXPECT_TRUE(data().GetKorrinRevenue().empty());
}

TEST_F(DataStoreTest, SwitchesAreVersionedIntsThatToggleFromTheirDefault) {
    data().ToggleSoundMusic();
    // The stored key is the setting's name plus the suffix 1. Reading with -1 as the default tells
    // a stored 0 from a key that was never written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUNDMUSIC1", -1), 0);
    data().ToggleSoundMusic();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUNDMUSIC1", -1), 1);

    // Just the value 1 counts as on: a stored 2 reads as off, so the toggle turns it on and writes
    // 1.
    engine::PlayerPrefs::SetInt("SOUNDEFFECT1", 2);
    EXPECT_FALSE(data().GetSoundEffect());
    data().ToggleSoundEffect();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SOUNDEFFECT1"), 1);

    data().SetGdprAds(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("GDPR_ADS1", -1), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("GDPR_ADS"));
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("QV_PLAYER_LAUNCH_COUNT"));
}

TEST_F(DataStoreTest, CountersSendTheirMilestonesOnceWhenReached) {
    // From 9, the two calls reach 10 and 11; 10 sends an event and 11 does not, though the count
    // goes on.
    engine::PlayerPrefs::SetInt("INTERSTITIALS_NB1", 9);
    data().IncrementInterstitialsNb();
    data().IncrementInterstitialsNb();
    engine::PlayerPrefs::SetInt("REWARDEDS_NB1", 1);
    data().IncrementRewardedsNb();
    EXPECT_EQ(run->AttributionEvents(),
              (std::vector<std::string>{"10_interstitials_watched", "2_rewardeds_watched"}));
    EXPECT_EQ(run->AnalyticsCount("qv_10_interstitials_watched"), 1);
    EXPECT_EQ(run->AnalyticsCount("qv_11_interstitials_watched"), 0);
    EXPECT_EQ(data().GetInterstitialsNb(), 11);
}

TEST_F(DataStoreTest, FinishedGamesCountPlaysAndWins) {
    // A lost game raises the played count and leaves the won key unwritten.
    data().IncrementLevelPlayed(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL_PLAYED1"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LEVEL_WON1"));
    data().IncrementLevelPlayed(true);
    data().IncrementLevelPlayed(true);
    data().IncrementLevelPlayed(true);
    // The loss sends 1_level_played and level_finished. The third win, which is the fourth play,
    // sends 3_level_reached ahead of its own level_finished.
    EXPECT_EQ(run->AttributionEvents(),
              (std::vector<std::string>{"1_level_played", "level_finished", "level_finished",
                                        "level_finished", "3_level_reached", "level_finished"}));
    EXPECT_EQ(run->AnalyticsCount("qv_level_finished"), 4);
    EXPECT_EQ(data().GetLevelWon(), 3);
}

TEST_F(DataStoreTest, DamagedJsonGivesTheDefault) {
    // In order: JSON cut short, a list instead of an object, a value that is not a number, and no
    // text.
    const char* stored[] = {"{\"a\": 0.1", "[1, 2]", "{\"a\": \"text\"}", ""};
    for (const char* text : stored) {
        SCOPED_TRACE(text);
        // Cleared per text, so the line found below belongs to this round and not to an earlier
        // one.
        run->h.log.Clear();
        engine::PlayerPrefs::SetString("KORRIN_REVENUE1", text);
        EXPECT_TRUE(data().GetKorrinRevenue().empty());
        EXPECT_TRUE(run->h.log.Contains(
            "[Brevlin] stored value of KORRIN_REVENUE1 is not valid; the default is used"));
    }
    data().SetKorrinRevenue({{"bannerNetUS", 0.00002}});
    EXPECT_DOUBLE_EQ(data().GetKorrinRevenue().at("bannerNetUS"), 0.00002);
}

TEST_F(DataStoreTest, TemplateSaveData) {
    auto& dm = run->h.world.CreateGameObject("Save").AddComponent<DataManager>();
    EXPECT_EQ(QVBehaviour::DATAMANAGER.Get(), &dm);
    EXPECT_EQ(dm.GetLevel(), 1);
    EXPECT_EQ(dm.GetPseudo(), "Player");
    EXPECT_EQ(dm.GetNumCharacter(), -1);
    // Level 1 is the floor: stepping back from it stays at 1.
    EXPECT_EQ(dm.PrevLevel(), 1);
    EXPECT_EQ(dm.NextLevel(), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LEVEL1"), 2);

    EXPECT_FALSE(engine::PlayerPrefs::HasKey("NUMCHARACTER01"));
    // Asking about character 0 also writes its unlock key. The key is NUMCHARACTER, the index,
    // then the suffix 1, so index 3 gives NUMCHARACTER31.
    EXPECT_TRUE(dm.IsUnlockNumCharacter(0));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NUMCHARACTER01"), 1);
    EXPECT_FALSE(dm.IsUnlockNumCharacter(3));
    dm.UnlockNumCharacter(3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("NUMCHARACTER31"), 1);

    EXPECT_TRUE(dm.GetBool("FLAG", true));
    // The default serves a missing key alone; a stored 2 reads as false even with a default of
    // true.
    engine::PlayerPrefs::SetInt("FLAG1", 2);
    EXPECT_FALSE(dm.GetBool("FLAG", true));

    int saves = 0;
    dm.onSave.Add([&] { ++saves; });
    // Resuming (false) saves nothing; pausing and quitting save once each.
    run->h.world.SendApplicationPause(false);
    EXPECT_EQ(saves, 0);
    run->h.world.SendApplicationPause(true);
    EXPECT_EQ(saves, 1);
    run->h.world.Quit();
    EXPECT_EQ(saves, 2);
}

TEST_F(DataStoreTest, TemplateGameReportsToTheHubOnlyFromPlaying) {
    auto& root = run->h.world.CreateGameObject("Template");
    auto& dm = root.AddComponent<DataManager>();
    auto& game = root.AddComponent<Game>();
    engine::GameObject& home = run->h.world.CreateGameObject("MenuHome");
    engine::GameObject& win = run->h.world.CreateGameObject("MenuWin");
    game.menuHome = &home.AddComponent<MenuHome>();
    game.menuWin = &win.AddComponent<MenuWin>();
    std::vector<Game::States> changes;
    game.onStateChange.Add([&](Game::States s) { changes.push_back(s); });
    run->h.Frames(1);
    EXPECT_EQ(game.state(), Game::States::Home);
    EXPECT_TRUE(home.ActiveSelf());
    EXPECT_FALSE(win.ActiveSelf());

    // Neither a win outside Playing nor setting the current state again notifies, so the list
    // keeps its single Home entry.
    game.Win();  // not playing: nothing
    game.SetState(Game::States::Home);
    EXPECT_EQ(changes, std::vector<Game::States>{Game::States::Home});

    game.SetState(Game::States::Playing);
    EXPECT_TRUE(run->Hub().HasGameStarted());
    // Winning from Playing closes the hub's game, counts the win there and moves the template's
    // level from 1 to 2.
    game.Win();
    EXPECT_EQ(game.state(), Game::States::Win);
    EXPECT_TRUE(win.ActiveSelf());
    EXPECT_FALSE(home.ActiveSelf());
    EXPECT_FALSE(run->Hub().HasGameStarted());
    EXPECT_EQ(data().GetLevelWon(), 1);
    EXPECT_EQ(dm.GetLevel(), 2);
}

}  // namespace
