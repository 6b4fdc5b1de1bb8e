/*
 * Checks how MySceneManager turns a stored level number into a scene name, and how restarts and
 * unlocks affect it. A test makes a manager, lets Init fill the boss, diamond and basic pools,
 * then asks for names: numbered levels have a fixed scene, higher ones are drawn from a pool. The
 * stored level, levelToLoad, retryLevel and the GameConfig switches are static state, so they
 * carry over from call to call and are reset before a test. The active scene matters too, because
 * a basic draw avoids the level just played.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "tests/support/harness.h"

using engine::PlayerPrefs;

namespace {

// The level order alone, on an object of its own, with the standard 30 levels.
class LevelOrder : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::SetStore(nullptr);
        PlayerPrefs::DeleteAll();
        GameConfig::ResetDefaults();
        SceneInformation::Reset();
    }
    void TearDown() override { GameConfig::ResetDefaults(); }

    // Leaves Init to the caller. The level count is set first because the pools depend on it: 30
    // fills all three, 3 leaves them empty.
    MySceneManager& Make(int oldMax = 30) {
        engine::BuildScope scope;
        auto& m = engine::CreateGameObject("Levels").AddComponent<MySceneManager>();
        m.oldMaxNumberLevels = oldMax;
        return m;
    }
    // Sets the stored level and levelToLoad together, so the request is for the player's current
    // level, not a replay. A pending retry is used up by the call.
    static std::string NameFor(MySceneManager& m, int stored) {
        PlayerPrefs::SetInt("level", stored);
        SceneInformation::levelToLoad = stored;
        return m.ChooseSceneName();
    }
    // Fits pool names, which are bare numbers; a prefixed name such as "d7" makes std::stoi throw.
    static int AsInt(const std::string& s) { return std::stoi(s); }
    // Makes a level scene the active one, keeping the level order's object.
    void PlayIn(const std::string& name) {
        h.world.RegisterScene(name, -1, [](engine::Scene&) {});
        engine::SceneManager::LoadScene(name, engine::LoadSceneMode::Additive);
        engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(name));
    }

    testing_support::Harness h;
};

TEST_F(LevelOrder, PoolsOfTheStandardOrder) {
    MySceneManager& m = Make();
    m.Init();
    EXPECT_EQ(m.BossMaps(), (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(m.DiamondMaps(), (std::vector<int>{5, 15, 25}));
    std::vector<int> basic;
    for (int i = 6; i <= 29; ++i)
        if (i % 5 != 0) basic.push_back(i);
    EXPECT_EQ(m.BasicMaps(), basic);
}

struct NameCase {
    bool frequentBonus, newOrder;
    int stored;
    const char* expected;  // "*basic", "*diamond", "*boss" for a draw from that pool
};

class SceneNames : public LevelOrder, public ::testing::WithParamInterface<NameCase> {};

TEST_P(SceneNames, ByOrderAndLevel) {
    const NameCase& c = GetParam();
    GameConfig::FREQUENTBONUS = c.frequentBonus;
    GameConfig::NEWLEVELORDER = c.newOrder;
    MySceneManager& m = Make();
    m.Init();
    std::string name = NameFor(m, c.stored);
    std::string expected = c.expected;
    if (expected[0] != '*') {
        EXPECT_EQ(name, expected);
        return;
    }
    // A draw is checked by membership, as the name may vary. 35 is a multiple of 5 but not of 10,
    // so it belongs to diamond; 40 belongs to boss.
    const std::vector<int>& pool = expected == "*boss"      ? m.BossMaps()
                                   : expected == "*diamond" ? m.DiamondMaps()
                                                            : m.BasicMaps();
    EXPECT_NE(std::find(pool.begin(), pool.end(), AsInt(name)), pool.end()) << name;
}

// The cases sit around the last numbered level: 30 in the standard and frequent-bonus orders, 20
// in the new order, so 21 is already a draw there. With both switches on, 30 is still numbered.
INSTANTIATE_TEST_SUITE_P(
    Frame, SceneNames,
    ::testing::Values(NameCase{false, false, 1, "1"}, NameCase{false, false, 30, "30"},
                      NameCase{false, false, 31, "*basic"}, NameCase{false, false, 35, "*diamond"},
                      NameCase{false, false, 40, "*boss"}, NameCase{true, false, 7, "d7"},
                      NameCase{true, false, 30, "d30"}, NameCase{true, false, 31, "*basic"},
                      NameCase{false, true, 20, "n20"}, NameCase{false, true, 21, "*basic"},
                      NameCase{true, true, 12, "nd12"}, NameCase{true, true, 30, "nd30"}));

TEST_F(LevelOrder, BasicDrawsAvoidTheLevelJustPlayedAndDifferBetweenDraws) {
    MySceneManager& m = Make();
    m.Init();
    PlayIn("17");
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        std::string name = NameFor(m, 31);
        EXPECT_NE(name, "17");
        seen.insert(name);
    }
    // With 17 barred, 40 draws share at most 19 levels and must repeat, so the check asks for more
    // than five different names, not for 40.
    EXPECT_GT(seen.size(), 5u) << ::testing::PrintToString(seen);
    EXPECT_EQ(m.BasicMaps().size(), 20u);  // the played level went to the back, none lost
    EXPECT_EQ(m.BasicMaps().back(), 17);
}

TEST_F(LevelOrder, ATutorialLevelJustPlayedDoesNotJoinTheBasicPool) {
    MySceneManager& m = Make();
    m.Init();
    const std::vector<int> before = m.BasicMaps();
    PlayIn("3");
    for (int i = 0; i < 5; ++i)
        NameFor(m, 31);
    EXPECT_EQ(m.BasicMaps(), before);
}

TEST_F(LevelOrder, ARestartInsideTheNumberedLevelsIsUsedUpByItsOwnLoad) {
    MySceneManager& m = Make();
    m.Init();
    PlayIn("3");
    PlayerPrefs::SetInt("level", 3);
    m.RestartGame();
    // Level 3 has this name with or without a retry, yet the flag must be cleared here; left set,
    // it would turn the later draw for 31 into a repeat.
    EXPECT_EQ(NameFor(m, 3), "3");
    EXPECT_FALSE(SceneInformation::retryLevel);
    // Much later, the first level beyond the numbered ones is drawn, not the restarted tutorial.
    PlayIn("30");
    const std::string name = NameFor(m, 31);
    EXPECT_NE(std::find(m.BasicMaps().begin(), m.BasicMaps().end(), AsInt(name)), m.BasicMaps().end())
        << name;
}

TEST_F(LevelOrder, RestartBeyondTheLastLevelRepeatsItsSceneOnce) {
    MySceneManager& m = Make();
    m.Init();
    PlayIn("23");
    PlayerPrefs::SetInt("level", 33);
    m.RestartGame();  // no SDK hub: the retry runs at once
    EXPECT_TRUE(SceneInformation::retryLevel);
    EXPECT_EQ(NameFor(m, 33), "23");
    EXPECT_FALSE(SceneInformation::retryLevel);
    // The retry is spent and 23 is still the active scene, so this is an ordinary basic draw that
    // avoids it, whatever the seed.
    EXPECT_NE(NameFor(m, 33), "23");
}

TEST_F(LevelOrder, EmptyPoolsLogAndFallBackToANumberedLevel) {
    MySceneManager& m = Make(3);  // too few levels for any pool
    m.Init();
    EXPECT_EQ(NameFor(m, 10), "3");
    EXPECT_EQ(NameFor(m, 7), "3");
    EXPECT_TRUE(h.log.Contains("Level pool 'boss' is empty"));
    EXPECT_TRUE(h.log.Contains("Level pool 'basic' is empty"));
}

TEST_F(LevelOrder, UnlockOnlyWhenThePlayedLevelIsTheStoredOne) {
    MySceneManager& m = Make();
    PlayerPrefs::SetInt("level", 9);
    SceneInformation::levelToLoad = 4;  // a replay
    m.UnlockLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 9);
    SceneInformation::levelToLoad = 9;
    m.UnlockLevel();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 10);
}

TEST_F(LevelOrder, SameSeedSameDraws) {
    auto draws = [this](uint64_t seed) {
        // Seeding comes before Make and Init so that all draws follow it. Each call seeds afresh,
        // so the result does not depend on which argument of the comparison is evaluated first.
        engine::Random::InitState(seed);
        MySceneManager& m = Make();
        m.Init();
        std::vector<std::string> out;
        for (int level : {31, 32, 33, 35, 40, 41})
            out.push_back(NameFor(m, level));
        return out;
    };
    EXPECT_EQ(draws(5), draws(5));
    EXPECT_NE(draws(5), draws(6));
}

}  // namespace
