// The start ledge emptying onto the rope under the real rope-phase controller, on a
// real course drawn by the level's own solution.
#include <gtest/gtest.h>

#include <string>

#include "crowd/object_manager.h"
#include "crowd/people_on_platform_manager.h"
#include "crowd/person_counter.h"
#include "crowd/person_path_follower.h"
#include "crowd/person_platform_manager.h"
#include "engine/core/game_object.h"
#include "engine/graphics/text_mesh.h"
#include "frame/game_manager.h"
#include "frame/game_state_manager.h"
#include "rope/player_manager.h"
#include "tests/rope/rope_fixture.h"

namespace {

// ledge counts the figures that set off, landings the people who arrive. Without a gate they are
// equal; through the adder each of 5 groups of one becomes 11, so 55 land.
struct FlowCase {
    const char* name;
    int ledge;
    bool gate;  // level 1's own adder (+10) on the solution's line, or no gate
    int landings;
};

class LedgeFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(LedgeFlow, EmptiesTheLedgeLandsEveryoneAndEndsTheRopePhaseOnce) {
    const FlowCase c = GetParam();
    // The course is edited as JSON before RopeWorld parses it, so the ledge and gates are built
    // from the changed values.
    nlohmann::json course = LoadLevelJson("1");
    course["ledge"]["count"] = c.ledge;
    if (!c.gate) course.erase("gates");
    RopeWorld w(course, true);
    ObjectManager& pool = w.AddPool();
    int whenDone = 0;
    GameManager::whenDone.Add([&] { ++whenDone; }, &pool.gameObject());

    auto* ledge = engine::FindObjectOfType<PeopleOnPlatformManager>();
    ASSERT_NE(ledge, nullptr);
    EXPECT_EQ(ledge->peopleLeft, c.ledge);
    EXPECT_EQ(ledge->peopleOnLedgeDisplay->text, std::to_string(c.ledge));

    w.Begin();
    w.PlayTrack(w.level.raw["solution"]);
    // The limit makes a rope phase that never finishes fail the test instead of hanging it.
    ASSERT_TRUE(w.h.Until([&] { return whenDone > 0; }, 60 * 30));
    EXPECT_EQ(GameStateManager::Instance->gameState, GameState::Battle);
    EXPECT_EQ(w.Player().NumberOfGroupsSent(), c.ledge) << "every figure from the ledge starts a group";
    EXPECT_EQ(w.Player().NumberOfGroupsLanded(), c.ledge);
    // Landed people are counted from the pool itself, independently of PersonCounter, so the two
    // totals check each other.
    int landed = 0;
    for (int i = 0; i < pool.PoolSize(); ++i)
        landed += pool.GetPerson(i)->pPFollower->hasLanded ? 1 : 0;
    EXPECT_EQ(landed, c.landings);
    EXPECT_EQ(PersonCounter::Instance->targetPeopleCount, c.landings);
    EXPECT_EQ(ledge->peopleLeft, 0);
    EXPECT_FALSE(ledge->peopleOnLedgeDisplay->gameObject().ActiveSelf());
    for (PersonPlatformManager* proxy : ledge->proxies)
        EXPECT_FALSE(proxy->gameObject().ActiveSelf());
    // The extra time gives a second completion the chance to show up; the wait above stops at the
    // first.
    w.h.Seconds(2);
    EXPECT_EQ(whenDone, 1);
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LedgeFlow,
                         ::testing::Values(FlowCase{"FiveWithoutGates", 5, false, 5},
                                           FlowCase{"TwelveWithoutGates", 12, false, 12},
                                           FlowCase{"FiveThroughTheAdder", 5, true, 55}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
