/*
 * Checks splines and the follower that walks along them, using real game objects set up under a
 * test harness. The spline tests set points, then compare lengths and positions at fractions,
 * distances and point parameters with values worked out by hand. The follower test shares one
 * spline by pointer with a second object, moves that object along it step by step and finally
 * destroys the spline under it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/spline/spline.h"
#include "engine/spline/spline_follower.h"
#include "tests/support/harness.h"

using engine::Vector3;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Spline, AStraightLineIsMeasuredAndWalkedExactly) {
    testing_support::Harness h;
    auto& s = engine::CreateGameObject("Path").AddComponent<engine::Spline>();
    s.SetPoints({{0, 0, 0}, {0, 5, 0}, {0, 10, 0}});
    EXPECT_NEAR(s.Length(), 10, 1e-3f);
    ExpectNear(s.Evaluate(0), {0, 0, 0}, 1e-4f);
    ExpectNear(s.Evaluate(0.25f), {0, 2.5f, 0}, 1e-3f);
    ExpectNear(s.Evaluate(1), {0, 10, 0}, 1e-4f);
    // Out-of-range requests stay on the curve.
    ExpectNear(s.EvaluateAtDistance(-3), {0, 0, 0}, 1e-4f);
    ExpectNear(s.EvaluateAtDistance(99), {0, 10, 0}, 1e-4f);
}

TEST(Spline, ACurvePassesItsPointsAndEqualDistancesAreEqualSteps) {
    testing_support::Harness h;
    auto& s = engine::CreateGameObject("Path").AddComponent<engine::Spline>();
    // A winding climb with uneven point spacing: parameter steps would bunch up.
    s.SetPoints({{0, 0, 0}, {4, 1, 0}, {4, 2, 4}, {-3, 3, 4}, {-3, 8, -6}});
    // Whole parameters land on the control points, so the curve runs through its points instead of
    // merely being drawn towards them.
    for (int i = 0; i < s.PointCount(); ++i)
        ExpectNear(s.LocalPointAt(static_cast<float>(i)), s.Points()[i], 1e-5f);
    const float length = s.Length();
    // The straight lines between the points add up to about 26.5, and a curve through them cannot
    // be shorter, so 20 is a loose floor.
    EXPECT_GT(length, 20);
    const int steps = 40;
    float minStep = 1e9f, maxStep = 0;
    for (int i = 0; i < steps; ++i) {
        // This measures the chord, which is a little shorter than the arc where the path bends,
        // hence a ratio of 0.95 and not 1.
        const float d = glm::length(s.EvaluateAtDistance(length * (i + 1) / steps) -
                                    s.EvaluateAtDistance(length * i / steps));
        minStep = std::min(minStep, d);
        maxStep = std::max(maxStep, d);
    }
    EXPECT_GT(minStep / maxStep, 0.95f);
    EXPECT_NEAR(s.DistanceToFraction(length / 2), 0.5f, 1e-6f);
}

TEST(Spline, PointsFollowTheObjectAndAPathTooShortStaysPut) {
    testing_support::Harness h;
    engine::GameObject& go = engine::CreateGameObject("Path");
    go.transform().SetPosition({10, 0, 30});
    auto& s = go.AddComponent<engine::Spline>();
    s.SetPoints({{0, 0, 0}, {0, 4, 0}});
    // Points are relative to the object: {0, 4, 0} on an object at {10, 0, 30} gives {10, 4, 30}.
    ExpectNear(s.Evaluate(1), {10, 4, 30}, 1e-4f);

    auto& lone = engine::CreateGameObject("Lone").AddComponent<engine::Spline>();
    EXPECT_EQ(lone.Length(), 0);
    ExpectNear(lone.Evaluate(0.5f), {0, 0, 0}, 0);
    lone.SetPoints({{1, 2, 3}});
    EXPECT_EQ(lone.Length(), 0);
    ExpectNear(lone.Evaluate(0.5f), {1, 2, 3}, 0);
}

TEST(SplineFollower, MovesByDistanceStopsAtTheEndAndOnlyWhileFollowing) {
    testing_support::Harness h;
    auto& s = engine::CreateGameObject("Path").AddComponent<engine::Spline>();
    s.SetPoints({{0, 0, 0}, {0, 0, 10}});
    engine::GameObject& walker = engine::CreateGameObject("Walker");
    auto& f = walker.AddComponent<engine::SplineFollower>();
    f.SetSpline(&s);
    f.Restart(0.5f);
    ExpectNear(walker.transform().GetPosition(), {0, 0, 5}, 1e-3f);
    f.Move(2);
    // Restart placed the walker although follow is still off; Move alone depends on the flag.
    EXPECT_NEAR(f.GetDistance(), 5, 1e-3f) << "not following: no move";
    f.follow = true;
    f.Move(2);
    ExpectNear(walker.transform().GetPosition(), {0, 0, 7}, 1e-3f);
    EXPECT_NEAR(f.GetPercent(), 0.7f, 1e-3f);
    f.Move(100);
    EXPECT_NEAR(f.GetPercent(), 1, 1e-6f);
    ExpectNear(walker.transform().GetPosition(), {0, 0, 10}, 1e-3f);
    // A destroyed spline leaves the follower where it is.
    engine::Destroy(&s.gameObject());
    h.Frames(1);
    f.Move(1);
    // Without a spline the percent reads 0, but the transform keeps its last position.
    EXPECT_EQ(f.GetPercent(), 0);
    ExpectNear(walker.transform().GetPosition(), {0, 0, 10}, 1e-3f);
}

}  // namespace
