// Every level file is won headless by its own solution; a careless line is not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/enemy_controller.h"
#include "battle/landed_people.h"
#include "content/level_checker.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/resources/resources.h"
#include "frame/game_manager.h"
#include "tests/support/straight_drag.h"

namespace {

// Sets the root itself because the instantiation below calls it while gtest is registering tests,
// before any SetUp has run.
std::vector<std::string> AllLevels() {
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    return LevelNames();
}

// Runs its tests once for each level name found in the assets, so a new level file is covered
// without a change here.
class EveryLevel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    }
};

TEST_P(EveryLevel, IsWonByItsSolution) {
    LevelCheck c = CheckLevel(GetParam());
    EXPECT_TRUE(c.passed) << "level " << GetParam() << ": " << c.problem;
}

// Returns the drag as JSON text, the form in which CheckLevel takes a track to play instead of the
// level's solution.
std::string StraightDrag(const nlohmann::json& solution) {
    return testing_support::StraightDrag(solution).dump();
}

TEST_P(EveryLevel, IsLostByAStraightDragToThePole) {
    const auto text = engine::Resources::LoadText("levels/" + GetParam() + ".json");
    ASSERT_TRUE(text);
    const nlohmann::json level = nlohmann::json::parse(*text);
    LevelCheck c = CheckLevel(GetParam(), StraightDrag(level["solution"]), 60);
    // Checking the start separately tells a level that did not begin from one that was played. The
    // next check asks for a real loss, so a run that merely ends undecided fails.
    EXPECT_TRUE(c.result.started) << "level " << GetParam();
    EXPECT_TRUE(c.result.lost) << "level " << GetParam() << ": a careless line must lose, " << c.result.landed
                               << " landed";
}

// At the fight's start nobody of the landed army stands inside an enemy's reach:
// they would stand locked together, the contact long past.
TEST_P(EveryLevel, KeepsTheArmyAndTheEnemiesApartUntilTheFight) {
    // Counts the handler's runs. Without the check for exactly one, a level whose fight was never
    // reached would leave the contact list empty and look fine.
    int checks = 0;
    std::vector<std::string> touching;
    std::vector<engine::Collider*> hits;
    engine::EventHandle watch{};
    LevelCheck c = CheckLevel(GetParam(), "", 180, [&] {
        // The handler is added in the callback given to CheckLevel, and its id is kept outside so
        // that it can be removed after the run.
        watch = GameManager::whenDone.Add([&] {
            ++checks;
            LandedPeople* landed = LandedPeople::Instance.Get();
            // Inside a lambda a failed ASSERT records the failure and leaves the lambda only; the
            // level plays on.
            ASSERT_NE(landed, nullptr);
            for (EnemyController* e : engine::FindObjectsOfType<EnemyController>()) {
                auto* reach = e->GetComponent<engine::SphereCollider>();
                ASSERT_NE(reach, nullptr);
                // The reach's centre is local to the enemy, so it is taken to world space before
                // the query.
                engine::Physics::OverlapSphere(e->transform().TransformPoint(reach->center), reach->radius,
                                               engine::LayerMask::ALL_LAYERS, hits, true);
                for (engine::Collider* h : hits) {
                    // The query covers all layers, so its hits can be scenery or enemies; only
                    // objects known as landed people count. A person within reach of two enemies
                    // is listed twice.
                    if (landed->FindPerson(h->gameObject()))
                        touching.push_back(e->gameObject().name + " at x " +
                                           std::to_string(e->transform().GetPosition().x));
                }
            }
        });
    });
    // The event outlives this test while the handler refers to its local variables, so it must be
    // removed before they go out of scope.
    GameManager::whenDone.Remove(watch);
    EXPECT_TRUE(c.passed) << c.problem;
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(touching.empty()) << "level " << GetParam() << ": " << touching.size() << " contacts, first "
                                  << (touching.empty() ? "" : touching[0]);
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Level "12" gives a test name ending in level_12.
                             return "level_" + info.param;
                         });

TEST(CarelessLine, ReleasingAtTheStartPoleNeverWins) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    const auto levels = AllLevels();
    // With no levels the loop below would not run and the test would pass without checking
    // anything.
    ASSERT_FALSE(levels.empty());
    // A press and release in the middle of the screen: the rope end is not taken to the pole.
    const std::string track = R"([{"t": 0.2, "type": "down", "x": 270, "y": 480},
                                  {"t": 0.4, "type": "up", "x": 270, "y": 480}])";
    // Plays the first three levels in the list, or fewer if there are not that many.
    for (size_t i = 0; i < levels.size() && i < 3; ++i) {
        LevelCheck c = CheckLevel(levels[i], track, 20);
        EXPECT_TRUE(c.result.started) << levels[i];
        // Only a win is ruled out; a run that ends undecided is accepted.
        EXPECT_FALSE(c.result.won) << levels[i];
    }
}

}  // namespace
