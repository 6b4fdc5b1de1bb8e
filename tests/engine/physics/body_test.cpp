#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/harness_allocations.h"

using namespace engine;
using physics_test::PhysicsScene;
using physics_test::Probe;

namespace {

TEST(Collision, FallingBodyHitsGroundOnceRestsOnItAndPartsWhenLifted) {
    PhysicsScene s;
    GameObject& ground = s.Object("ground", {0, 0, 0});
    s.Box(ground, {10, 1, 10});
    Probe& groundProbe = s.Watch(ground);
    GameObject& ball = s.Object("ball", {0, 3, 0});
    s.Sphere(ball, 0.5f);
    auto& rb = s.Body(ball, false);
    Probe& ballProbe = s.Watch(ball);

    s.Steps(100);
    EXPECT_EQ(s.Count("ball hit ground"), 1);
    EXPECT_EQ(s.Count("ground hit ball"), 1);
    EXPECT_GT(s.Count("ball touch ground"), 50);
    EXPECT_NEAR(ball.transform().GetPosition().y, 1.0f, 0.01f);
    EXPECT_NEAR(rb.velocity.y, 0.0f, 0.05f);
    // Seen from each side, the normal points at the receiver and the other's velocity is relative.
    EXPECT_NEAR(ballProbe.lastCollision.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(groundProbe.lastCollision.normal.y, -1.0f, 1e-3f);
    EXPECT_EQ(ballProbe.lastCollision.collider, ground.GetComponent<BoxCollider>());
    EXPECT_EQ(groundProbe.lastCollision.rigidbody, &rb);

    s.events.clear();
    ball.transform().SetPosition({0, 6, 0});
    s.Steps(1);
    EXPECT_EQ(s.events, (std::vector<std::string>{"ground part ball", "ball part ground"}));
}

TEST(Collision, ImpactSpeedShowsInRelativeVelocity) {
    PhysicsScene s;
    GameObject& ground = s.Object("ground", {0, 0, 0});
    s.Box(ground, {10, 1, 10});
    GameObject& ball = s.Object("ball", {0, 5.0f, 0});
    s.Sphere(ball, 0.5f);
    s.Body(ball, false);
    Probe& probe = s.Watch(ball);
    float impact = 0;
    for (int i = 0; i < 100 && impact == 0; ++i) {
        s.Steps(1);
        if (s.Count("ball hit ground") > 0) impact = probe.lastCollision.relativeVelocity.y;
    }
    // Dropped from 4 m: about sqrt(2 g h) = 8.9 m/s, upward relative to the ball.
    EXPECT_NEAR(impact, 8.9f, 0.5f);
}

TEST(Collision, KinematicBodiesReportSolidContactsOnlyWhenAskedTo) {
    for (bool kinematicContacts : {false, true}) {
        SCOPED_TRACE(kinematicContacts);
        PhysicsScene s;
        s.physics.kinematicContacts = kinematicContacts;
        GameObject& wall = s.Object("wall", {0, 0, 0});
        s.Box(wall, {1, 1, 1});
        s.Watch(wall);
        GameObject& person = s.Object("person", {0, 0, 0});
        s.Capsule(person, 0.3f, 2);
        s.Body(person, true);
        s.Watch(person);
        GameObject& enemy = s.Object("enemy", {0, 0.2f, 0});
        s.Capsule(enemy, 0.3f, 2);
        s.Body(enemy, true);
        s.Steps(3);
        if (!kinematicContacts) {
            EXPECT_TRUE(s.events.empty());
            continue;
        }
        EXPECT_EQ(s.Count("person hit enemy"), 1);
        EXPECT_EQ(s.Count("person hit wall"), 1);
        EXPECT_EQ(s.Count("wall hit person"), 1);
        EXPECT_EQ(s.Count("wall hit enemy"), 1);
        EXPECT_EQ(s.Count("person touch enemy"), 2);
    }
}

// A weight driven hard against a stop, as the rope's tensioner is: it must come
// to rest against the stop however thin the stop is.
struct StopCase {
    const char* name;
    std::function<Collider&(PhysicsScene&, GameObject&)> weightShape;
    float halfWidth;      // of the weight along x
    float stopThickness;  // along x
    float acceleration;
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.name;
}

class WeightAgainstStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(WeightAgainstStop, ComesToRestWithoutTunnelling) {
    const StopCase& c = GetParam();
    PhysicsScene s;
    GameObject& stop = s.Object("stop", {0, 0, 0});
    s.Box(stop, {c.stopThickness, 3, 3});
    GameObject& weight = s.Object("weight", {4, 0, 0});
    c.weightShape(s, weight);
    auto& rb = s.Body(weight, false, false);
    rb.mass = 5;
    rb.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezePositionZ |
                     RigidbodyConstraints::FreezeRotation;
    s.Watch(weight);
    struct Push : Behaviour {
        Rigidbody* rb = nullptr;
        float a = 0;
        void FixedUpdate() override { rb->AddForce({-a, 0, 0}, ForceMode::Acceleration); }
    };
    auto& push = weight.AddComponent<Push>();
    push.rb = &rb;
    push.a = c.acceleration;

    const float restX = c.stopThickness * 0.5f + c.halfWidth;
    float lowest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        s.Steps(1);
        lowest = std::min(lowest, weight.transform().GetPosition().x);
    }
    EXPECT_GT(lowest, restX - 0.02f);
    EXPECT_NEAR(weight.transform().GetPosition().x, restX, 0.02f);
    EXPECT_NEAR(rb.velocity.x, 0.0f, 0.5f);
    EXPECT_EQ(s.Count("weight hit stop"), 1);
    s.events.clear();
    s.Steps(10);
    EXPECT_EQ(s.Count("weight touch stop"), 10);
}

INSTANTIATE_TEST_SUITE_P(Physics, WeightAgainstStop,
                         ::testing::Values(StopCase{"BoxOnThinStop",
                                                    [](PhysicsScene& s, GameObject& g) -> Collider& {
                                                        return s.Box(g, {1, 1, 1});
                                                    },
                                                    0.5f, 0.05f, 500},
                                           StopCase{"SphereOnThinStop",
                                                    [](PhysicsScene& s, GameObject& g) -> Collider& {
                                                        return s.Sphere(g, 0.3f);
                                                    },
                                                    0.3f, 0.02f, 500},
                                           StopCase{"LyingCapsule",
                                                    [](PhysicsScene& s, GameObject& g) -> Collider& {
                                                        return s.Capsule(g, 0.25f, 1.5f, 0);
                                                    },
                                                    0.75f, 0.1f, 2000},
                                           StopCase{"GentlePush",
                                                    [](PhysicsScene& s, GameObject& g) -> Collider& {
                                                        return s.Box(g, {1, 1, 1});
                                                    },
                                                    0.5f, 1.0f, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Body, WeightHangsOnPegsWithoutSinkingOrSliding) {
    // A box resting across two horizontal pegs (capsules along z).
    PhysicsScene s;
    for (float x : {-0.6f, 0.6f}) {
        GameObject& peg = s.Object("peg", {x, 0, 0});
        s.Capsule(peg, 0.1f, 2, 2);
    }
    GameObject& weight = s.Object("weight", {0, 1, 0});
    s.Box(weight, {2, 0.4f, 0.4f});
    auto& rb = s.Body(weight, false);
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    s.Steps(150);
    Vector3 p = weight.transform().GetPosition();
    EXPECT_NEAR(p.y, 0.1f + 0.2f, 0.01f);
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
}

TEST(Body, ForcesModesAndConstraints) {
    PhysicsScene s;
    s.physics.gravity = Vector3(0);
    GameObject& go = s.Object("b", {0, 0, 0});
    auto& rb = s.Body(go, false);
    rb.mass = 2;
    rb.constraints = RigidbodyConstraints::FreezePositionZ;
    rb.AddForce({4, 0, 4}, ForceMode::Force);    // 2 m/s^2 for one step
    rb.AddForce({0, 1, 0}, ForceMode::Impulse);  // 0.5 m/s
    rb.AddForce({0, 0.5f, 0}, ForceMode::VelocityChange);
    s.Steps(1);
    EXPECT_NEAR(rb.velocity.x, 2 * 0.02f, 1e-5f);
    EXPECT_NEAR(rb.velocity.y, 1.0f, 1e-5f);
    EXPECT_EQ(rb.velocity.z, 0.0f);
    EXPECT_EQ(go.transform().GetPosition().z, 0.0f);
    s.Steps(1);  // forces do not linger
    EXPECT_NEAR(rb.velocity.x, 2 * 0.02f, 1e-5f);
}

TEST(Body, KinematicMovePushesDynamicBodyAside) {
    PhysicsScene s;
    s.physics.gravity = Vector3(0);
    GameObject& pusher = s.Object("pusher", {-2, 0, 0});
    s.Box(pusher, {1, 1, 1});
    auto& k = s.Body(pusher, true);
    GameObject& crate = s.Object("crate", {0, 0, 0});
    s.Box(crate, {1, 1, 1});
    s.Body(crate, false);
    for (int i = 1; i <= 50; ++i) {
        k.MovePosition({-2 + 0.05f * i, 0, 0});
        s.Steps(1);
    }
    // The pusher ends at x = 0.5; the crate is in front of it, not inside.
    EXPECT_GE(crate.transform().GetPosition().x, 0.5f + 1.0f - 0.02f);
}

}  // namespace

namespace {

// Two runs of the same pile of falling bodies end bit-for-bit alike, events included.
std::pair<std::vector<Vector3>, std::vector<std::string>> RunPile() {
    PhysicsScene s;
    GameObject& ground = s.Object("ground", {0, -0.5f, 0});
    s.Box(ground, {20, 1, 20});
    std::vector<GameObject*> bodies;
    for (int i = 0; i < 12; ++i) {
        GameObject& go = s.Object("b" + std::to_string(i), {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * i,
                                                            0.2f * static_cast<float>(i % 2)});
        if (i % 2 == 0) {
            s.Box(go, {1, 1, 1});
        } else {
            s.Sphere(go, 0.5f);
        }
        s.Body(go, false).constraints = RigidbodyConstraints::FreezeRotation;
        s.Watch(go);
        bodies.push_back(&go);
    }
    s.Steps(200);
    std::vector<Vector3> positions;
    for (GameObject* go : bodies)
        positions.push_back(go->transform().GetPosition());
    return {positions, s.events};
}

TEST(Body, SameSceneSameRun) {
    auto first = RunPile();
    auto second = RunPile();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // And the pile settled above the ground rather than through it.
    for (const Vector3& p : first.first)
        EXPECT_GT(p.y, 0.45f);
}

// Many colliders may go off in one step (a volley's bullets end together): once
// they exist, switching them off and on again takes no memory.
TEST(PhysicsWorld, SwitchingManyCollidersOffAtOnceAllocatesNothing) {
    PhysicsScene scene;
    std::vector<SphereCollider*> colliders;
    for (int i = 0; i < 400; ++i) {
        GameObject& go =
            scene.Object("Ball", {static_cast<float>(i % 20) * 3, 0, static_cast<float>(i / 20) * 3});
        colliders.push_back(&go.AddComponent<SphereCollider>());
    }
    scene.Steps(2);
    testing_support::AllocationCounter counter;
    for (SphereCollider* c : colliders)
        c->SetEnabled(false);
    scene.Steps(1);
    for (SphereCollider* c : colliders)
        c->SetEnabled(true);
    scene.Steps(1);
    EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
