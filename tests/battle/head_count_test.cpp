// The army's head-count bubble through a whole level, rope to fight's end: every
// person who leaves the crowd must be told to the counter, or be one the divider
// took (its removals leave the logical count as it was, by design).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "battle/enemy_management.h"
#include "battle/landed_people.h"
#include "content/level_checker.h"
#include "crowd/person_counter.h"
#include "crowd/person_path_follower.h"
#include "crowd/subtractor.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "frame/game_manager.h"

namespace {

// A finger track through screen points at a steady pace, let go at the last one.
nlohmann::json Polyline(const std::vector<std::pair<double, double>>& points) {
    nlohmann::json track = nlohmann::json::array();
    track.push_back({{"t", 0.5}, {"type", "down"}, {"x", points[0].first}, {"y", points[0].second}});
    double t = 0.85;
    for (size_t k = 1; k < points.size(); ++k) {
        const auto [x0, y0] = points[k - 1];
        const auto [x1, y1] = points[k];
        for (int i = 1; i <= 20; ++i, t += 0.05) {
            const double f = i / 20.0;
            track.push_back({{"t", t}, {"type", "move"}, {"x", x0 + (x1 - x0) * f}, {"y", y0 + (y1 - y0) * f}});
        }
    }
    track.push_back({{"t", t + 2.0}, {"type", "up"}, {"x", points.back().first}, {"y", points.back().second}});
    return track;
}

struct Snapshot {
    int bubble = 0;  // the people-left counter the bubble shows
    int living = 0;
    int unrevived = 0;  // people beyond the pool who could still come back
    int enemies = 0;
};

// Level 35 drawn over the first peg but sagging under the second: the line goes
// through the divider beneath it, which takes about half of every group that passes.
TEST(HeadCount, AtTheFightsEndTheBubbleIsTheLivingArmyPlusThoseStillToComeAndTheDividersTake) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    const auto text = engine::Resources::LoadText("levels/35.json");
    ASSERT_TRUE(text);
    int subtractorValues = 0;
    const nlohmann::json level = nlohmann::json::parse(*text);
    for (const auto& gate : level["gates"])
        if (gate["kind"] == "subtractor") subtractorValues += gate["value"].get<int>();

    const auto track = Polyline({{96.8, 556.2}, {235.4, 664.9}, {367, 560}, {489.4, 445.4}});
    int ropeDeaths = 0, subtracted = 0, fightStartBubble = -1;
    bool fighting = false, ended = false;
    Snapshot end;
    engine::EventHandle fell{}, done{};
    const LevelCheck c = CheckLevel(
        "35", track.dump(), 120,
        [&] {
            fell = PersonPathFollower::removedFromRope.Add([&](Person*) { ++ropeDeaths; });
            done = GameManager::whenDone.Add([&] { fighting = true; });
        },
        [&] {
            if (!fighting || ended) return;
            LandedPeople* landed = LandedPeople::Instance.Get();
            PersonCounter* counter = PersonCounter::Instance.Get();
            auto* enemies = engine::FindObjectOfType<EnemyManagement>();
            ASSERT_TRUE(landed && counter && enemies);
            if (fightStartBubble < 0) fightStartBubble = landed->peopleLeft;
            if (!enemies->gameEnd) return;
            ended = true;
            end = {landed->peopleLeft, landed->LivingCount(),
                   counter->targetPeopleCount - counter->currentPeopleCount, enemies->StandingCount()};
            int left = 0;
            for (Subtractor* s : engine::FindObjectsOfType<Subtractor>())
                left += s->effectValue;
            subtracted = subtractorValues - left;
        });
    GameManager::whenDone.Remove(done);
    PersonPathFollower::removedFromRope.Remove(fell);
    ASSERT_TRUE(c.result.started);
    ASSERT_TRUE(ended) << DescribeCheck(c);

    // The line must miss the way the solution goes: many fall under the rope.
    const int divided = ropeDeaths - subtracted;
    EXPECT_GT(divided, 50) << "rope deaths " << ropeDeaths << ", subtracted " << subtracted;
    EXPECT_GT(fightStartBubble, c.result.landed);
    EXPECT_EQ(end.bubble, end.living + end.unrevived + divided)
        << "living " << end.living << ", unrevived " << end.unrevived << ", enemies " << end.enemies;
}

}  // namespace
