// The rope's contact handlers run after every physics step: with the rope lying still across
// gates, a diamond's place, light tubes and an on/off peg, a drawing step allocates nothing.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/rope/rope_solver.h"
#include "frame/game_config.h"
#include "rope/lit_up_controller.h"
#include "rope/people_number_display_when_drawing.h"
#include "rope/wrappable.h"
#include "tests/rope/rope_fixture.h"
#include "tests/support/harness_allocations.h"

namespace {

TEST(RopeSteadyState, HoldingTheRopeOverGatesAndLightsAllocatesNothing) {
    for (bool counting : {false, true}) {
        SCOPED_TRACE(counting ? "counting handler" : "plain handler");
        nlohmann::json level = LoadLevelJson("1");
        level["rope"]["pegs"] = nlohmann::json::array();
        level["rope"]["onOffPegs"] = {{{"position", {4, 0, 0}}, {"on", true}}};
        level["gates"] = {{{"kind", "adder"}, {"value", 5}, {"position", {-3, 4.5, 0}}},
                          {{"kind", "divider"}, {"value", 2}, {"position", {3, 2.9, 0}}}};
        level["puzzleLevel"] = true;
        level["puzzle"] = {{"bulbs", {{{"position", {0, 4, 0}}, {"height", 4}}}},
                           {"forbidden", {{6, -3, 0}}},
                           {"hintSeconds", 0.2}};
        RopeWorld w(level);
        GameConfig::SHOWMULTIPLIEDAMOUNT = counting;
        w.Begin();
        // Held still partway: the rope lies through both gates and the light, not yet at the pole.
        w.DragTo({6, 2.5f, 0}, 40, 60);
        ASSERT_TRUE(w.held);
        ASSERT_FALSE(w.Solver().Contacts().empty());
        if (counting)
            ASSERT_NE(engine::FindObjectOfType<PeopleNumberDisplayWhenDrawing>()->NumberOfPeople(), 5);
        testing_support::AllocationCounter count;
        w.h.Frames(60);
        EXPECT_EQ(count.Count(), 0);
    }
}

}  // namespace
