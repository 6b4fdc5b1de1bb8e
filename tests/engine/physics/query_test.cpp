#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// What the touch code does: the nearest hit on the mask, accepted only with the right tag.
bool TaggedHit(const Vector3& origin, int mask, const char* tag, Collider*& col) {
    RaycastHit hit;
    col = nullptr;
    if (!Physics::Raycast(origin, Vector3(0, 0, 1), hit, 100, mask) || !hit.collider->CompareTag(tag))
        return false;
    col = hit.collider;
    return true;
}

TEST(Raycast, LayerMaskChoosesWhatCanBeHitAndTheCallerFiltersByTag) {
    PhysicsScene s;
    GameObject& sign = s.Object("sign", {0, 0, 3});
    s.Box(sign, {1, 1, 0.2f});
    sign.tag = "Sign";
    sign.layer = 9;
    GameObject& peg = s.Object("peg", {0, 0, 6});
    s.Capsule(peg, 0.3f, 2);
    peg.tag = "Peg";
    peg.layer = 10;
    GameObject& zone = s.Object("zone", {0, 0, 1});
    s.Sphere(zone, 0.5f, true);
    zone.layer = 10;

    Collider* col = nullptr;
    // The sign is nearer on a mask that has it: the tag check fails, even though a peg lies behind.
    EXPECT_FALSE(TaggedHit({0, 0, -5}, LayerMask::Of(9) | LayerMask::Of(10), "Peg", col));
    EXPECT_EQ(col, nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100, LayerMask::Of(10), false));
    EXPECT_EQ(hit.collider, peg.GetComponent<CapsuleCollider>());
    EXPECT_NEAR(hit.distance, 11 - 0.3f, 1e-4f);
    // Triggers count unless told not to.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100, LayerMask::Of(10)));
    EXPECT_EQ(hit.collider, zone.GetComponent<SphereCollider>());
    // Too short a ray, and a ray from inside a collider, hit nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 5.4f, LayerMask::ALL_LAYERS));
    EXPECT_FALSE(Physics::Raycast({0, 0, 6}, {0, 0, 1}, hit, 100, LayerMask::Of(10)));

    // Any ray type with origin and direction will do (the camera builds its own).
    struct CameraRay {
        Vector3 origin, direction;
    } ray{{0, 0, -5}, {0, 0, 2}};
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerMask::Of(9)));
    EXPECT_EQ(&hit.collider->gameObject(), &sign);

    auto all = Physics::RaycastAll({0, 0, -5}, {0, 0, 1}, 100, LayerMask::ALL_LAYERS);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(&all[1].collider->gameObject(), &sign);
    EXPECT_LT(all[0].distance, all[1].distance);
}

TEST(Raycast, SeesTransformChangesMadeSinceTheLastStep) {
    PhysicsScene s;
    GameObject& box = s.Object("box", {0, 0, 3});
    s.Box(box, {1, 1, 1});
    s.Steps(1);
    box.transform().SetPosition({10, 0, 3});
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, hit));
}

struct ShapeHitCase {
    const char* name;
    std::function<void(PhysicsScene&, GameObject&)> make;
    float distance;
    Vector3 normal;
};

void PrintTo(const ShapeHitCase& c, std::ostream* os) {
    *os << c.name;
}

class RaycastShapes : public ::testing::TestWithParam<ShapeHitCase> {};

TEST_P(RaycastShapes, HitDistanceAndNormal) {
    // A ray down the x axis toward a shape at x = 5.
    PhysicsScene s;
    GameObject& go = s.Object("target", {5, 0, 0});
    GetParam().make(s, go);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, GetParam().distance, 1e-3f);
    EXPECT_NEAR(glm::length(hit.normal - GetParam().normal), 0.0f, 1e-3f);
    EXPECT_NEAR(hit.point.x, GetParam().distance, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RaycastShapes,
    ::testing::Values(
        ShapeHitCase{"Sphere", [](PhysicsScene& s, GameObject& g) { s.Sphere(g, 1); }, 4, {-1, 0, 0}},
        ShapeHitCase{"ScaledSphere",
                     [](PhysicsScene& s, GameObject& g) {
                         s.Sphere(g, 1);
                         g.transform().SetLocalScale({2, 1, 1});
                     },
                     3,
                     {-1, 0, 0}},
        ShapeHitCase{"BoxTurned30",
                     [](PhysicsScene& s, GameObject& g) {
                         s.Box(g, {1, 1, 1});
                         g.transform().SetEulerAngles({0, 30, 0});
                     },
                     5 - 0.57735f,
                     {-0.86603f, 0, 0.5f}},
        ShapeHitCase{"BoxOffCenter",
                     [](PhysicsScene& s, GameObject& g) {
                         s.Box(g, {2, 2, 2}).center = {1, 0, 0};
                     },
                     5,
                     {-1, 0, 0}},
        ShapeHitCase{
            "CapsuleAlongX", [](PhysicsScene& s, GameObject& g) { s.Capsule(g, 0.5f, 4, 0); }, 3, {-1, 0, 0}},
        ShapeHitCase{"CapsuleSide",
                     [](PhysicsScene& s, GameObject& g) { s.Capsule(g, 0.5f, 4, 1); },
                     4.5f,
                     {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Overlap, SphereFindsTouchingCollidersOnTheMask) {
    PhysicsScene s;
    for (int i = 0; i < 5; ++i) {
        GameObject& go = s.Object("p" + std::to_string(i), {static_cast<float>(i), 0, 0});
        s.Sphere(go, 0.4f);
        go.layer = i % 2 == 0 ? 3 : 4;
    }
    std::vector<Collider*> found;
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.7f, LayerMask::ALL_LAYERS, found), 3);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.7f, LayerMask::Of(3), found), 2);
    EXPECT_EQ(&found[1]->gameObject(), GameObject::Find("p2"));
}

TEST(CharacterControllerMove, SlidesAlongAWallAndIsNotPushedThroughIt) {
    for (int steps : {1, 10, 100}) {
        SCOPED_TRACE(steps);
        PhysicsScene s;
        GameObject& wall = s.Object("wall", {1.1f, 0, 0});
        s.Box(wall, {0.2f, 4, 40});
        GameObject& person = s.Object("person", {0, 0, 0});
        auto& cc = person.AddComponent<CharacterController>();
        cc.radius = 0.5f;
        cc.height = 2;
        s.Capsule(person, 0.5f, 2);  // its own collider is not an obstacle
        CollisionFlags flags = COLLISION_NONE;
        for (int i = 0; i < steps; ++i)
            flags = cc.Move(Vector3(6, 0, 6) / static_cast<float>(steps));
        Vector3 p = person.transform().GetPosition();
        EXPECT_LE(p.x, 0.5f + 0.01f);
        EXPECT_GT(p.x, 0.4f);
        EXPECT_NEAR(p.z, 6, 0.6f);
        EXPECT_TRUE(flags & COLLISION_SIDES);
        EXPECT_FALSE(cc.isGrounded());
    }
}

TEST(CharacterControllerMove, LandsOnTheFloorGrounded) {
    PhysicsScene s;
    GameObject& floor = s.Object("floor", {0, -0.5f, 0});
    s.Box(floor, {10, 1, 10});
    GameObject& person = s.Object("person", {0, 2, 0});
    auto& cc = person.AddComponent<CharacterController>();
    for (int i = 0; i < 10; ++i)
        cc.Move({0.1f, -0.5f, 0});
    EXPECT_TRUE(cc.isGrounded());
    EXPECT_NEAR(person.transform().GetPosition().y, 1.0f, 0.01f);
    EXPECT_NEAR(person.transform().GetPosition().x, 1.0f, 1e-4f);
}

TEST(Registry, IndicesStayWhileCollidersLiveAndAreGivenBackAfter) {
    std::vector<int> removed;  // outlives the world, whose teardown removes the rest
    PhysicsScene s;
    GameObject& a = s.Object("a", {0, 0, 0});
    GameObject& b = s.Object("b", {3, 0, 0});
    auto& ca = s.Sphere(a, 1);
    auto& cb = s.Box(b, {1, 1, 1});
    int ia = ca.RegistryIndex(), ib = cb.RegistryIndex();
    EXPECT_NE(ia, ib);
    EXPECT_EQ(s.physics.ColliderAt(ia), &ca);
    EXPECT_EQ(s.physics.ColliderAt(ib), &cb);
    s.physics.colliderRemoved.Add([&](int i) { removed.push_back(i); });
    a.SetActive(false);
    EXPECT_EQ(ca.RegistryIndex(), -1);
    EXPECT_EQ(s.physics.ColliderAt(ia), nullptr);
    EXPECT_EQ(removed, std::vector<int>{ia});
    s.Steps(2);
    EXPECT_EQ(cb.RegistryIndex(), ib);
    GameObject& c = s.Object("c", {0, 0, 0});
    auto& cc = s.Sphere(c, 1);
    EXPECT_EQ(cc.RegistryIndex(), ia);
}

// The broad phase re-files an entry only when its cells change; small moves that
// cross cell edges (on both sides of the origin) must still land in the right cells.
TEST(Registry, QueryBoundsFollowsSmallMovesAcrossCells) {
    PhysicsScene s;
    s.physics.SetCellSize(2);
    GameObject& a = s.Object("a", {-7, 0.5f, 3});
    auto& ca = s.Sphere(a, 0.25f);
    std::vector<int> found;
    for (int k = 0; k <= 40; ++k) {
        const Vector3 p(-7 + 0.37f * static_cast<float>(k), 0.5f - 0.11f * static_cast<float>(k), 3);
        a.transform().SetPosition(p);
        s.physics.SyncColliders();
        Aabb near{p - Vector3(0.3f), p + Vector3(0.3f)};
        s.physics.QueryBounds(near, found);
        EXPECT_EQ(found, std::vector<int>{ca.RegistryIndex()}) << "step " << k;
        Aabb past{p + Vector3(0.3f, -0.1f, -0.1f), p + Vector3(0.5f, 0.1f, 0.1f)};
        s.physics.QueryBounds(past, found);
        EXPECT_TRUE(found.empty()) << "step " << k;
    }
}

struct DistanceCase {
    const char* name;
    std::function<void(PhysicsScene&, GameObject&)> make;
    Vector3 point;
    float distance;
    Vector3 normal;
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << c.name;
}

class SignedDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(SignedDistance, OfAPointToEachShape) {
    PhysicsScene s;
    GameObject& go = s.Object("shape", {0, 0, 0});
    GetParam().make(s, go);
    Collider* c = go.GetComponent<Collider>();
    s.physics.SyncColliders();
    Vector3 n;
    float d = s.physics.SignedDistance(c->RegistryIndex(), GetParam().point, n);
    EXPECT_NEAR(d, GetParam().distance, 1e-4f);
    EXPECT_NEAR(glm::length(n - GetParam().normal), 0.0f, 1e-4f);
    EXPECT_NEAR(c->SignedDistance(GetParam().point, n), d, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, SignedDistance,
    ::testing::Values(
        DistanceCase{
            "SphereOutside", [](PhysicsScene& s, GameObject& g) { s.Sphere(g, 1); }, {0, 3, 0}, 2, {0, 1, 0}},
        DistanceCase{"SphereInside",
                     [](PhysicsScene& s, GameObject& g) { s.Sphere(g, 1); },
                     {0.5f, 0, 0},
                     -0.5f,
                     {1, 0, 0}},
        DistanceCase{"BoxFace",
                     [](PhysicsScene& s, GameObject& g) {
                         s.Box(g, {2, 2, 2});
                     },
                     {0, 0, -3},
                     2,
                     {0, 0, -1}},
        DistanceCase{"BoxCorner",
                     [](PhysicsScene& s, GameObject& g) {
                         s.Box(g, {2, 2, 2});
                     },
                     {2, 2, 1},
                     1.41421f,
                     {0.70711f, 0.70711f, 0}},
        DistanceCase{"BoxInside",
                     [](PhysicsScene& s, GameObject& g) {
                         s.Box(g, {2, 4, 2});
                     },
                     {0, 1.5f, 0.2f},
                     -0.5f,
                     {0, 1, 0}},
        DistanceCase{"TurnedBox",
                     [](PhysicsScene& s, GameObject& g) {
                         s.Box(g, {2, 2, 2});
                         g.transform().SetEulerAngles({0, 0, 45});
                     },
                     {0, 3, 0},
                     3 - 1.41421f,
                     {0, 1, 0}},
        DistanceCase{"CapsuleCap",
                     [](PhysicsScene& s, GameObject& g) { s.Capsule(g, 0.5f, 3, 2); },
                     {0, 0, 3},
                     1.5f,
                     {0, 0, 1}},
        DistanceCase{"CapsuleSide",
                     [](PhysicsScene& s, GameObject& g) { s.Capsule(g, 0.5f, 3, 1); },
                     {-2, 0.7f, 0},
                     1.5f,
                     {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StepOrder, HookSeesMovedBodiesBeforeCallbacks) {
    PhysicsScene s;
    GameObject& zone = s.Object("zone", {0, 0, 0});
    s.Box(zone, {2, 2, 2}, true);
    GameObject& ball = s.Object("ball", {0, 1.2f, 0});
    auto& col = s.Sphere(ball, 0.1f);
    auto& rb = s.Body(ball, false, false);
    rb.velocity = Vector3(0, -10, 0);  // 0.2 per step: inside the zone after one step
    s.Watch(zone);
    std::vector<std::string> order;
    s.physics.afterBodiesStep.Add([&](float dt) {
        EXPECT_FLOAT_EQ(dt, 0.02f);
        order.push_back("hook y=" +
                        std::to_string(static_cast<int>(std::round(ball.transform().GetPosition().y * 10))));
        const WorldShape* shape = s.physics.ShapeAt(col.RegistryIndex());
        EXPECT_NEAR(shape->center.y, ball.transform().GetPosition().y, 1e-5f);
        order.push_back("events " + std::to_string(s.events.size()));
    });
    s.Steps(1);
    EXPECT_EQ(order, (std::vector<std::string>{"hook y=10", "events 0"}));
    EXPECT_EQ(s.events, std::vector<std::string>{"zone enter ball"});
}

}  // namespace
