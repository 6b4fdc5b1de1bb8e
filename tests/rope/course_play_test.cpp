// Whole levels played headless through the real scene builders: the crowd preview along the
// rope's line, diamonds on the course and saw blades.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/landing_manager.h"
#include "content/level_runner.h"
#include "crowd/person_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "rope/collectable.h"
#include "rope/people_number_display_when_drawing.h"
#include "rope/player_manager.h"
#include "rope/saw_blade.h"
#include "tests/support/game_launch.h"
#include "tests/support/straight_drag.h"

using nlohmann::json;
using testing_support::GameLaunch;

namespace {

// Level 1's course without its peg and gates: the careless straight line from the start pole to
// the far pole is the only line, and what the test puts on it is all the rope meets.
json StraightCourse(int ledge) {
    std::ifstream in(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/1.json");
    json level = json::parse(in);
    level["rope"]["pegs"] = json::array();
    level["gates"] = json::array();
    level["ledge"]["count"] = ledge;
    return level;
}

// Height of that line at x: the rope runs from the start pole's top to the far pole.
float LineY(const json& level, float x) {
    const json& a = level["rope"]["startPole"];
    const json& b = level["rope"]["pole"];
    const float x0 = a[0], y0 = a[1], x1 = b[0], y1 = b[1];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

json On(const json& level, float x, float below = 0.3f) {
    return json::array({x, LineY(level, x) - below, 0});
}

struct Outcome {
    LevelRunResult result;
    int preview = -1;     // what the bubble showed when the rope was attached
    int collected = -1;   // diamonds the rope phase collected
    int pickupsLeft = 0;  // diamonds not collected, or collected but still shown
    int sawCuts = 0;
    int headCount = -1;  // the person counter's target once the rope phase ended
};

Outcome PlayStraight(json level, const std::function<void()>& setUp = {}) {
    GameLaunch::ResetRun();
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    engine::PlayerPrefs::SetInt("level", 1);
    if (setUp) setUp();
    level["solution"] = testing_support::StraightDrag(level["solution"]);
    Outcome out;
    GameLaunch launch([&](engine::World& w) { GameLaunch::RegisterLevel(w, "1", level.dump()); });
    // The rope phase's own diamonds, before the tower adds its rewards.
    auto done = GameManager::whenDone.Add([&] {
        if (auto* p = engine::FindObjectOfType<PlayerManager>()) out.collected = p->GetCollectedDiamonds();
    });
    LevelRunner runner(launch.h.world);
    runner.onFrame = [&] {
        if (auto* d = engine::FindObjectOfType<PeopleNumberDisplayWhenDrawing>())
            out.preview = d->NumberOfPeople();
        out.sawCuts = 0;
        for (SawBlade* s : engine::FindObjectsOfType<SawBlade>(true))
            out.sawCuts += s->count;
        if (PersonCounter::Instance) out.headCount = PersonCounter::Instance->GetTargetPeopleCount();
    };
    out.result = runner.PlayCurrentLevel(90);
    GameManager::whenDone.Remove(done);
    for (Collectable* c : engine::FindObjectsOfType<Collectable>(true))
        out.pickupsLeft += c->IsCollected() && !c->gameObject().ActiveSelf() ? 0 : 1;
    return out;
}

TEST(CoursePlay, ThePreviewShowsTheCrowdThatLandsForEveryLineOfGates) {
    struct Gate {
        const char* kind;
        int value;
        float x;
    };
    struct Case {
        const char* name;
        int ledge;
        std::vector<Gate> gates;
        int expected;  // each person leaves as a group of one and meets the gates in turn
    };
    const std::vector<Case> cases = {
        {"add then multiply", 3, {{"adder", 5, -4}, {"multiplier", 2, 2}}, 36},
        {"multiply then add", 3, {{"multiplier", 2, -4}, {"adder", 5, 2}}, 21},
        {"a subtractor takes its number from the first to arrive",
         4,
         {{"adder", 5, -4}, {"subtractor", 8, 2}},
         16},
        {"a divider rounds each group down", 5, {{"adder", 6, -4}, {"divider", 2, 2}}, 15},
        {"a subtractor before an adder leaves nobody to add to",
         3,
         {{"subtractor", 2, -4}, {"adder", 4, 2}},
         5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json level = StraightCourse(c.ledge);
        for (const Gate& g : c.gates)
            level["gates"].push_back({{"kind", g.kind}, {"value", g.value}, {"position", On(level, g.x)}});
        const Outcome o = PlayStraight(level, [] { GameConfig::SHOWMULTIPLIEDAMOUNT = true; });
        ASSERT_TRUE(o.result.started);
        EXPECT_EQ(o.preview, c.expected);
        EXPECT_EQ(o.result.landed, c.expected);
    }
}

TEST(CoursePlay, EachDiamondOnTheCoursePaysOnceWhetherTheRopeOrThePeopleTakeIt) {
    json level = StraightCourse(4);
    level["gates"].push_back({{"kind", "adder"}, {"value", 3}, {"position", On(level, -5)}});
    // Two on the rope's line; one hangs below it, where only the people sliding down reach it.
    level["diamonds"] = json::array({On(level, -1, 0), On(level, 3, 0), On(level, 6, 1.4f)});
    const Outcome o = PlayStraight(level);
    ASSERT_TRUE(o.result.started);
    EXPECT_EQ(o.collected, 3);
    EXPECT_EQ(o.pickupsLeft, 0);
}

TEST(CoursePlay, ASawBladeTakesEveryPersonWhoSlidesIntoItOnce) {
    json level = StraightCourse(3);
    level["gates"].push_back({{"kind", "adder"}, {"value", 5}, {"position", On(level, -4)}});
    level["saws"] = json::array({On(level, 3, 0.8f)});
    const Outcome o = PlayStraight(level);
    ASSERT_TRUE(o.result.started);
    EXPECT_EQ(o.sawCuts, 18);
    EXPECT_EQ(o.headCount, 0);
    EXPECT_EQ(o.result.landed, 0);
    EXPECT_TRUE(o.result.lost);
}

}  // namespace
