#include <gtest/gtest.h>

#include "crowd/person_platform_manager.h"
#include "engine/graphics/text_mesh.h"
#include "tests/crowd/crowd_fixture.h"

using crowd_test::CrowdWorld;
using crowd_test::LedgeDriver;

namespace {

struct FlowCase {
    const char* name;
    bool sagging;  // the shape a real rope takes, dropping and curving, or a straight line
    int ledge;
    int adder;  // 0: no gate on the course
    int landings;
};

class LedgeFlow : public ::testing::TestWithParam<FlowCase> {};

TEST_P(LedgeFlow, EmptiesTheLedgeLandsEveryoneAndEndsTheRopePhaseOnce) {
    const FlowCase c = GetParam();
    CrowdWorld w(c.sagging ? crowd_test::SaggingPath(100, 40, 3) : crowd_test::StraightPath(100, 0.4f));
    auto& ledgeObject = engine::Instantiate(templates::Ledge(c.ledge), nullptr);
    ledgeObject.transform().SetPosition(w.path[0] + engine::Vector3{0, 1, -3});
    if (c.adder > 0) {
        auto& gate = engine::Instantiate(
            templates::Gate(templates::GateKind::Adder, c.adder, effector_shapes::Ring), nullptr);
        gate.transform().SetPosition(w.path[50]);
    }
    w.Steps(1);
    auto* ledge = ledgeObject.GetComponent<PeopleOnPlatformManager>();
    ASSERT_EQ(ledge->peopleLeft, c.ledge);
    EXPECT_EQ(ledge->peopleOnLedgeDisplay->text, std::to_string(c.ledge));

    LedgeDriver driver(w, *ledge);
    driver.Start();
    ASSERT_TRUE(w.h.Until([&] { return w.whenDoneCount > 0; }, 3000, 0.02));
    EXPECT_EQ(w.whenDoneCount, 1);
    EXPECT_EQ(w.state->gameState, GameState::Battle);
    EXPECT_EQ(static_cast<int>(driver.groups.size()), c.ledge);
    EXPECT_EQ(driver.landedGroups, c.ledge);
    EXPECT_EQ(w.Landed(), c.landings);
    EXPECT_EQ(w.counter->targetPeopleCount, c.landings);
    EXPECT_EQ(ledge->peopleLeft, 0);
    EXPECT_FALSE(ledge->peopleOnLedgeDisplay->gameObject().ActiveSelf());
    for (PersonPlatformManager* proxy : ledge->proxies)
        EXPECT_FALSE(proxy->gameObject().ActiveSelf());
    w.Steps(100);
    EXPECT_EQ(w.whenDoneCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, LedgeFlow,
                         ::testing::Values(FlowCase{"FiveOnStraightPath", false, 5, 0, 5},
                                           FlowCase{"FiveOnRopePath", true, 5, 0, 5},
                                           FlowCase{"AdderTenOnThree", false, 3, 10, 33},
                                           FlowCase{"AdderTenOnThreeOnRopePath", true, 3, 10, 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ledge, CountsDownAsFiguresJumpAndStacksTheRest) {
    CrowdWorld w;
    auto& ledgeObject = engine::Instantiate(templates::Ledge(5), nullptr);
    w.Steps(1);
    auto* ledge = ledgeObject.GetComponent<PeopleOnPlatformManager>();
    int jumps = 0;
    ledge->Init([&] {
        ++jumps;
        --ledge->peopleLeft;
    });
    w.h.Seconds(0.3);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(ledge->proxies[i]->transform().GetPosition().y, ledge->startPos.y + 2.0f * i, 1e-4f);

    ledge->Spawn();
    ledge->Spawn();  // the same figure is still in the air: nothing but the fall time changes
    EXPECT_NEAR(ledge->falltime, 0.04f, 1e-6f);
    ASSERT_TRUE(w.h.Until([&] { return jumps == 1; }, 200));
    w.Steps(1);
    EXPECT_EQ(ledge->peopleOnLedgeDisplay->text, "4");
    EXPECT_FALSE(ledge->proxies[0]->gameObject().ActiveSelf());
    // The figures above dropped one place.
    EXPECT_NEAR(ledge->proxies[1]->transform().GetPosition().y, ledge->startPos.y, 1e-4f);
}

TEST(Ledge, JumpDurationFollowsTheCurveWithinItsBounds) {
    CrowdWorld w;
    auto& ledge = engine::CreateGameObject("Ledge").AddComponent<PeopleOnPlatformManager>();
    ledge.moveTime = 0.2f;
    ledge.minMoveTime = 0.05f;
    ledge.speedCurve = engine::AnimationCurve::Linear(0, 0.3f, 1, 0.01f);
    EXPECT_FLOAT_EQ(ledge.JumpDuration(0.0f), 0.2f);  // curve above the longest jump
    EXPECT_NEAR(ledge.JumpDuration(0.1f), 0.155f, 1e-5f);
    EXPECT_FLOAT_EQ(ledge.JumpDuration(0.19f), 0.05f);  // curve below the shortest jump
    EXPECT_FLOAT_EQ(ledge.JumpDuration(0.5f), 0.05f);   // past the curve's span
}

}  // namespace
