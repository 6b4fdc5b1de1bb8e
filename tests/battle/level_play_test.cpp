/*
 * Builds a level in memory from the first level's file, plays it through with the recorded finger
 * track and checks who landed, fought, climbed and won. LevelWithBattle makes the JSON, and Play
 * resets the stored progress, registers that JSON as level 1, runs it and gathers the counts into
 * a Played. The win and loss tests differ just in the enemy health they pass in. The last test
 * skips the run: it spoils one field at a time and hands the JSON straight to the battle reader.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/enemy_management.h"
#include "battle/landed_people.h"
#include "battle/tower.h"
#include "content/battle_level_builder.h"
#include "content/level_file.h"
#include "content/level_runner.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "frame/base_game_manager.h"
#include "tests/support/game_launch.h"

using nlohmann::json;
using testing_support::GameLaunch;

namespace {

// The first level's rope, crowd and recorded finger track, plus a gate, two minions and a
// tower of ten floors of health 1 (room for eleven people).
json LevelWithBattle(int enemyHealth, int bossHealth = 0) {
    std::ifstream in(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/1.json");
    json level = json::parse(in);
    // Every person passes this gate on the solution's line, where the level's own gate
    // stands: five become twenty.
    const json at = level["gates"][0]["position"];
    // The position is copied out above because this assignment replaces the whole gates array.
    // Each person through adds three more: 5 + 5 * 3 = 20.
    level["gates"] = json::array({{{"kind", "adder"}, {"value", 3}, {"position", at}}});
    level["battle"] = {
        {"enemies", json::array({{{"position", {-14, -4, 0}}, {"health", enemyHealth}},
                                 {{"position", {-13, -4, 0}}, {"health", enemyHealth}}})},
        {"enemyManager",
         {{"position", {-13, -4, 0}}, {"bubble", {-13, -1, 0}}, {"winPlacement", {-13, -4, 4}}}},
        {"camera",
         {{"enemiesOnLeft", {{"position", {0, 10, -40}}, {"rotation", {10, 0, 0}}}},
          {"enemiesOnRight", {{"position", {0, 10, -40}}, {"rotation", {10, 0, 0}}}}}},
        {"winConfetti", {0, 5, 0}},
    };
    // Zero means no boss. The boss is appended after the two minions, so they keep indexes 0 and
    // 1.
    if (bossHealth > 0) {
        level["battle"]["enemies"].push_back(
            {{"position", {-10, -4, 3}}, {"health", bossHealth}, {"boss", true}});
    }
    json floors = json::array();
    for (int i = 0; i < 10; ++i) {
        // Doors must rise along the path within 0 to 1: the floors take 0, 1/11 and so on to 9/11,
        // and the top takes 10/11.
        floors.push_back({{"health", 1},
                          {"position", {0, 2 * i, 0}},
                          {"door", i / 11.0},
                          {"camera", {{"position", {0, 2 * i + 5, -30}}, {"rotation", {10, 0, 0}}}}});
    }
    level["tower"] = {
        {"position", {0, -4, 12}},
        {"trigger", {{"center", {0, 2, 0}}, {"size", {14, 4, 14}}}},
        {"floors", floors},
        {"top", {{"position", {0, 20, 0}}, {"door", 10 / 11.0}, {"camera", {{"position", {0, 25, -30}}}}}},
        {"path", json::array({{0, 0, -6}, {6, 8, 0}, {0, 16, 6}, {0, 22, 0}})},
    };
    return level;
}

// The -1 values stay if the level ends without a tower being found, so they can't be mistaken for
// a real count of zero.
struct Played {
    LevelRunResult result;
    int towerScore = -1;  // the people who reached the tower phase: the win's score
    int entered = -1;     // the people who went in at a door
    int collected = -1;
    int landed = 0;
};

Played Play(const json& level) {
    // The reset comes before the two prefs are set, and both are in place before the launch is
    // built.
    GameLaunch::ResetRun();
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    engine::PlayerPrefs::SetInt("level", 1);
    Played out;
    GameLaunch launch([&](engine::World& w) { GameLaunch::RegisterLevel(w, "1", level.dump()); });
    int landed = 0;
    // The tower is read at the moment the game ends. The handler writes to a local by reference
    // and gameEnd outlives this call, so it has to be removed before returning.
    auto watch = BaseGameManager::gameEnd.Add([&] {
        if (auto* t = engine::FindObjectOfType<Tower>()) {
            out.towerScore = t->totalNumberOfPeople;
            out.entered = t->currentPersonNumber;
            out.collected = t->GetCollectedDiamonds();
        }
    });
    LevelRunner runner(launch.h.world);
    runner.onFrame = [&] {
        if (LandedPeople::Instance)
            landed = std::max(landed, static_cast<int>(LandedPeople::Instance->people.size()));
    };
    out.result = runner.PlayCurrentLevel(120);
    out.landed = landed;
    BaseGameManager::gameEnd.Remove(watch);
    return out;
}

TEST(LevelPlay, ARopeLevelWithEnemiesAndATowerPlaysFromTheFirstDragToAWin) {
    const Played p = Play(LevelWithBattle(1));
    ASSERT_TRUE(p.result.started);
    ASSERT_GT(p.landed, 2) << "the crowd must reach the landing area";
    EXPECT_TRUE(p.result.won);
    EXPECT_FALSE(p.result.lost);
    EXPECT_EQ(p.landed, 20) << "the gate raised five to twenty";
    EXPECT_EQ(p.towerScore, p.landed - 2) << "two fell to the two minions, the rest reached the tower";
    // Ten floors take one person each and the top takes one more, so 11 of the 18 go in and 7 are
    // still outside.
    EXPECT_EQ(p.entered, 11) << "the full tower ends the level while the rest still climb";
    EXPECT_EQ(p.collected, 75);
    EXPECT_GE(p.result.diamonds, 75) << "stored with the win";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 2);
}

TEST(LevelPlay, ABossStrikesTheCaughtAtItsBlowAndFallsToTheCrowd) {
    const Played p = Play(LevelWithBattle(1, 12));
    ASSERT_EQ(p.landed, 20);
    EXPECT_TRUE(p.result.won);
    // Every point of enemy health is one life: the boss's twelve are the twelve it
    // caught, struck down at its blows or taken with it when it fell, and no
    // person caught by it was fought for again by a minion.
    EXPECT_EQ(p.towerScore, 20 - 2 - 12);
}

TEST(LevelPlay, StrongEnemiesWinAndTheLevelIsLost) {
    const Played p = Play(LevelWithBattle(50));
    // Without this, a crowd that never reached the ground would also pass as a loss. Here 20
    // people at most meet 100 points of enemy health.
    ASSERT_GT(p.landed, 0);
    EXPECT_TRUE(p.result.lost);
    EXPECT_FALSE(p.result.won);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("diamonds"), 0);
}

TEST(LevelFile, BadBattleValuesAreNamedAndTheBattleIsLeftOut) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        const char* message;
    };
    // Each case breaks one rule alone. A door of 0.1 on floor 5 is in range but below floor 4's
    // 4/11, while 1.5 at the top keeps the order and breaks the range.
    const Case cases[] = {
        {"enemy health", [](json& l) { l["battle"]["enemies"][0]["health"] = 0; },
         "battle.enemies[0].health"},
        {"enemy place", [](json& l) { l["battle"]["enemies"][1]["position"] = "far"; },
         "battle.enemies[1].position"},
        {"floor health", [](json& l) { l["tower"]["floors"][3].erase("health"); }, "tower.floors[3].health"},
        {"door order", [](json& l) { l["tower"]["floors"][5]["door"] = 0.1; }, "tower.floors[5].door"},
        {"door range", [](json& l) { l["tower"]["top"]["door"] = 1.5; }, "tower.top.door"},
        {"short path",
         [](json& l) {
             l["tower"]["path"] = json::array({{0, 0, 0}});
         },
         "tower.path"},
        {"camera pose", [](json& l) { l["tower"]["floors"][0].erase("camera"); }, "tower.floors[0].camera"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh level for every case, so no earlier damage carries over. The first error must
        // hold the file name followed by the path of the spoiled field.
        json level = LevelWithBattle(1);
        c.spoil(level);
        LevelFieldReader reader("levels/1.json", level);
        ReadBattleLevel(reader);
        ASSERT_FALSE(reader.Ok());
        EXPECT_NE(reader.Errors()[0].find(std::string("levels/1.json: ") + c.message), std::string::npos)
            << reader.Errors()[0];
    }
    const json goodLevel = LevelWithBattle(1);  // the reader keeps a reference
    LevelFieldReader good("levels/1.json", goodLevel);
    const BattleLevelFields fields = ReadBattleLevel(good);
    // The unspoiled level must read without errors, which shows that the failures above come from
    // the spoiling and not from the base JSON.
    EXPECT_TRUE(good.Ok()) << (good.Errors().empty() ? "" : good.Errors()[0]);
    EXPECT_EQ(fields.enemies.size(), 2u);
    ASSERT_TRUE(fields.tower);
    EXPECT_EQ(fields.tower->floors.size(), 10u);
}

}  // namespace
