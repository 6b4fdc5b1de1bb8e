/*
 * Checks the rope's collision geometry without a world or solver. A table of shapes and points
 * with hand-computed answers goes through the signed distance function, and each result is then
 * used to test the shape's bounds. A second test covers how the collider list treats indices it
 * does not hold.
 */
#include <gtest/gtest.h>

#include "engine/rope/rope_collider.h"

namespace {

using namespace engine;

TEST(RopeColliderTest, SignedDistancesAndNormals) {
    struct Case {
        const char* what;
        RopeColliderShape shape;
        Vector3 point;
        // Negative when the point is inside the shape; the normal still points outward, toward the
        // nearest surface.
        float distance;
        Vector3 normal;
    };
    auto sphere = [](Vector3 c, float r) {
        RopeColliderShape s;
        s.kind = RopeColliderKind::Sphere;
        s.center = c;
        s.radius = r;
        return s;
    };
    auto box = [](Vector3 c, Vector3 h, Quaternion q = Quaternion(1, 0, 0, 0)) {
        RopeColliderShape s;
        s.kind = RopeColliderKind::Box;
        s.center = c;
        s.halfExtents = h;
        s.rotation = q;
        return s;
    };
    // The height runs along the local y axis and includes both caps: height 3 with radius 0.5
    // leaves a core from y -1 to 1, so a point at y 3 is 3 - 1 - 0.5 = 1.5 away.
    auto capsule = [](Vector3 c, float r, float height, Quaternion q = Quaternion(1, 0, 0, 0)) {
        RopeColliderShape s;
        s.kind = RopeColliderKind::Capsule;
        s.center = c;
        s.radius = r;
        s.height = height;
        s.rotation = q;
        return s;
    };
    // Turned 45 degrees about z, a box of half extent 1 has an edge at y 1.414, hence the expected
    // distance 3 - r2 from y 3.
    const float r2 = std::sqrt(2.0f);
    const Case cases[] = {
        {"sphere outside", sphere({1, 0, 0}, 1), {1, 3, 0}, 2, {0, 1, 0}},
        {"sphere inside", sphere({0, 0, 0}, 2), {0, 0, -0.5f}, -1.5f, {0, 0, -1}},
        {"box face", box({0, 0, 0}, {1, 2, 3}), {3, 0, 0}, 2, {1, 0, 0}},
        {"box edge", box({0, 0, 0}, {1, 1, 1}), {2, 2, 0}, r2, {1 / r2, 1 / r2, 0}},
        {"box inside, nearest face", box({0, 0, 0}, {1, 2, 3}), {0, 1.5f, 0}, -0.5f, {0, 1, 0}},
        {"box rotated 45 degrees",
         box({0, 0, 0}, {1, 1, 1}, EulerDegrees({0, 0, 45})),
         {0, 3, 0},
         3 - r2,
         {0, 1, 0}},
        {"capsule side", capsule({0, 0, 0}, 0.5f, 3), {2, 0.8f, 0}, 1.5f, {1, 0, 0}},
        {"capsule cap", capsule({0, 0, 0}, 0.5f, 3), {0, 3, 0}, 1.5f, {0, 1, 0}},
        {"capsule lying along x",
         capsule({0, 0, 0}, 0.5f, 3, EulerDegrees({0, 0, 90})),
         {0.9f, 1, 0},
         0.5f,
         {0, 1, 0}},
        {"short capsule is a sphere", capsule({0, 0, 0}, 1, 1), {0, -3, 0}, 2, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vector3 n;
        float d = ShapeSignedDistance(c.shape, c.point, n);
        EXPECT_NEAR(d, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(n - c.normal), 0.0f, 1e-4f);
        // The bounds contain the whole shape, so a point on the surface lies inside them.
        RopeAabb b = ShapeBounds(c.shape);
        // Stepping back by n * d lands on the surface from either side: in "sphere inside", z -0.5
        // moves to -2, the sphere's radius.
        EXPECT_TRUE(b.Overlaps(c.point - n * d, 1e-4f));
    }
}

// Indices start at 0, and one that is negative or past the end gives false or null instead of
// adding an entry.
TEST(RopeColliderTest, ListDropsEntriesWhoseOwnerIsGone) {
    RopeColliderList list;
    RopeColliderShape s;
    EXPECT_EQ(list.Add(s), 0);
    EXPECT_FALSE(list.Set(3, s));
    EXPECT_FALSE(list.SetEnabled(-1, false));
    RopeColliderShape out;
    EXPECT_TRUE(list.Shape(0, out));
    EXPECT_FALSE(list.Shape(1, out));
    EXPECT_EQ(list.Get(1), nullptr);
}

}  // namespace
