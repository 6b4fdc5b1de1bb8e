#include <gtest/gtest.h>

#include "crowd/person_platform_manager.h"
#include "engine/graphics/text_mesh.h"
#include "tests/crowd/crowd_fixture.h"

using crowd_test::CrowdWorld;

namespace {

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
        EXPECT_NEAR(ledge->proxies[i]->transform().GetPosition().y,
                    ledge->startPos.y + ledge->yInterval * static_cast<float>(i), 1e-4f);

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
