// Clouds, splats and the small motion helpers of the scenery.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input_system.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "render/cloud_manager.h"
#include "render/fall_faster.h"
#include "render/follow_script.h"
#include "render/lerp_script.h"
#include "render/object_move_with_acceleration.h"
#include "render/splatter.h"
#include "tests/support/harness.h"

namespace {

using engine::Vector3;

// Repeats over several seeds because direction and speeds are random. Each seed gets a fresh
// harness, and the checks read the direction that came out instead of expecting a given one.
TEST(Clouds, DriftOneWayAndComeBackOnTheOtherSide) {
    // seed -> direction; then a cloud just past the edge it drifts to comes back at the other edge
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        testing_support::Harness h(seed);
        auto& root = engine::CreateGameObject("Clouds");
        auto& a = engine::CreateGameObject("A");
        auto& b = engine::CreateGameObject("B");
        a.transform().SetPosition({0, 30, 100});
        b.transform().SetPosition({10, 35, 120});
        auto& clouds = root.AddComponent<CloudManager>();
        clouds.clouds = {&a.transform(), &b.transform()};
        // The speeds are read after a first frame, once the component has had the chance to fill
        // one in for each cloud.
        h.Frames(1);
        ASSERT_EQ(clouds.speeds.size(), 2u);
        for (float s : clouds.speeds) {
            EXPECT_GE(std::fabs(s), 0.1f);
            EXPECT_LE(std::fabs(s), 0.5f);
            // The sign of a speed is its direction, positive for right, so its size is checked
            // separately through fabs.
            EXPECT_EQ(s > 0, clouds.goingRight) << "all clouds of a level drift the same way";
        }
        // The clouds turn round at 50 and -50, and both values lie just outside. A cloud going
        // right at 50.2 must reappear at -50, with its height and depth untouched.
        const float edge = clouds.goingRight ? 50.2f : -50.1f;
        a.transform().SetPosition({edge, 30, 100});
        h.Frames(1);
        EXPECT_FLOAT_EQ(a.transform().GetPosition().x, clouds.goingRight ? -50 : 50);
        EXPECT_FLOAT_EQ(a.transform().GetPosition().y, 30);
        EXPECT_FLOAT_EQ(a.transform().GetPosition().z, 100);
    }
}

// Each test gets its own world with one owner and one splat. The raw pointers refer to objects
// owned by that world and are valid as long as the harness is.
class Splats : public ::testing::Test {
protected:
    // A person-like owner with a hidden splat child under its feet.
    Splats() {
        owner = &engine::CreateGameObject("Person");
        auto& go = engine::CreateGameObject("Splat", &owner->transform());
        go.transform().SetLocalPosition({0, 0.05f, 0});
        go.AddComponent<engine::MeshFilter>().mesh =
            std::make_shared<engine::Mesh>(engine::Primitives::Quad(1, 1));
        renderer = &go.AddComponent<engine::MeshRenderer>();
        renderer->SetEnabled(false);
        splat = &go.AddComponent<Splatter>();
        // Create places the splat at this world height, whatever height the owner has at that
        // moment.
        splat->groundHeight = 0;
    }
    // Members are initialised before the constructor body runs, so the world already exists when
    // the body creates its objects.
    testing_support::Harness h;
    engine::GameObject* owner = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    Splatter* splat = nullptr;
};

TEST_F(Splats, StaysWhereTheDeathWasAndGrowsIn) {
    owner->transform().SetPosition({3, 0, 2});
    splat->Create();
    EXPECT_TRUE(renderer->IsEnabled());
    EXPECT_EQ(splat->transform().GetLocalScale(), Vector3(0, 0, 0));
    owner->transform().SetPosition({20, 0, 9});  // the owner moves on
    h.Seconds(0.3);
    const Vector3 p = splat->transform().GetPosition();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.z, 2, 1e-4);
    EXPECT_NEAR(splat->transform().GetLocalScale().x, 2, 1e-4);
    EXPECT_NEAR(splat->transform().GetLocalScale().z, 1, 1e-4);
}

// With the owner at height 6 the child's own offset would put the splat at 6.05; Create has to
// bring it down to 0.
TEST_F(Splats, ADeathAboveTheGroundMarksTheGroundBelowAndAReusedOwnerMarksItsNewPlace) {
    owner->transform().SetPosition({-2, 6, 0});  // falling off the rope
    splat->Create();
    EXPECT_NEAR(splat->transform().GetPosition().y, 0, 1e-4);
    EXPECT_NEAR(splat->transform().GetPosition().x, -2, 1e-4);
    // The pooled owner comes back and dies elsewhere: its splat goes with it, not the old place.
    owner->transform().SetPosition({7, 0, 4});
    // Create is called again without a Retract in between, as a reused owner may do, so it must
    // take the new position even while the old splat is still showing.
    splat->Create();
    EXPECT_NEAR(splat->transform().GetPosition().x, 7, 1e-4);
    EXPECT_NEAR(splat->transform().GetPosition().z, 4, 1e-4);
    splat->Retract();
    EXPECT_FALSE(renderer->IsEnabled());
    // Whatever Create did to hold the splat in place, after Retract it hangs under its owner
    // again, ready for the next use.
    EXPECT_EQ(splat->transform().GetParent(), &owner->transform());
}

// The fraction is the time since the start divided by the lerp time, held to 0..1. With a lerp
// time of 2, a start 1 second ago gives 0.5 and x 5, and a start 3 seconds ago gives 1.5, held to
// x 10.
TEST(Lerp, HoldsTheStartBeforeTheTimeAndTheEndAfterItEvenWithoutDuration) {
    testing_support::Harness h;
    auto& go = engine::CreateGameObject("Mover");
    auto& lerp = go.AddComponent<LerpScript>();
    h.Seconds(1);
    const float now = static_cast<float>(engine::Time::Now());
    const Vector3 a{0, 0, 0}, b{10, 0, 0};
    // lerp time, start offset from now -> expected x
    const struct {
        float lerpTime, startOffset, x;
    } CASES[] = {{2, 0.5f, 0}, {2, -1, 5}, {2, -3, 10}, {0, 0.5f, 0}, {0, -0.01f, 10}, {-1, -0.01f, 10}};
    for (const auto& c : CASES) {
        const Vector3 v = lerp.Lerp(a, b, now + c.startOffset, c.lerpTime);
        // A lerp time of 0 must not reach a plain division, which could give infinity or NaN. Zero
        // and negative times act as a step instead: the start point before the start time, the end
        // point after it.
        EXPECT_TRUE(std::isfinite(v.x));
        EXPECT_NEAR(v.x, c.x, 1e-3) << "lerp time " << c.lerpTime << ", start " << c.startOffset;
    }
}

// Adds the physics system to each test's world before any body is created, and builds the bodies
// the tests drop or pull.
class Bodies : public ::testing::Test {
protected:
    Bodies() { h.world.AddSystem<engine::PhysicsWorld>(); }
    engine::Rigidbody& Body(Vector3 velocity) {
        auto& go = engine::CreateGameObject("Body");
        go.AddComponent<engine::SphereCollider>().radius = 0.5f;
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.velocity = velocity;
        return rb;
    }
    testing_support::Harness h;
};

// Compares two bodies with the same start velocity, so plain gravity cancels out. A multiplier of
// 3 under gravity -10 adds -10 * (3 - 1) = -20 per second, about -2 over the 0.1 seconds. The
// rising body starts at 3 and loses about 1, so it never begins to fall within the run.
TEST_F(Bodies, OnlyAFallingBodyFallsFaster) {
    // start velocity, gravity -> extra speed the faller gains per second over a plain body
    const struct { float vy, gravity, extraPerSecond; } CASES[] = {{-5, -10, -20}, {3, -10, 0}, {0, 0, 0}};
    // Moves each pair 20 units further on. The two bodies of a pair are 5 apart with a radius of
    // 0.5, so no contact disturbs the velocities.
    float x = 0;
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.vy);
        engine::Physics::SetGravity({0, c.gravity, 0});
        auto& plain = Body({0, c.vy, 0});
        auto& faster = Body({0, c.vy, 0});
        plain.SetPosition({x, 0, 0});
        faster.SetPosition({x + 5, 0, 0});
        x += 20;
        faster.gameObject().AddComponent<FallFaster>().fallMultiplier = 3;
        // Physics moves in fixed steps, so the expected gain uses the fixed time that really
        // passed, which need not be exactly 0.1.
        const double t0 = engine::Time::FixedTime();
        h.Seconds(0.1);
        const float seconds = static_cast<float>(engine::Time::FixedTime() - t0);
        EXPECT_NEAR(faster.velocity.y - plain.velocity.y, c.extraPerSecond * seconds, 0.05f);
    }
    // Gravity is set through a static call and the last case left it at 0, so it is put back for
    // the tests that follow.
    engine::Physics::SetGravity({0, -9.81f, 0});
}

// The pointer is given in pixels and has to be turned into a world point at the body's own depth.
// The body is kinematic and without gravity, so the movement seen comes from the pull alone.
TEST_F(Bodies, APulledBodyHeadsForThePointersPointInTheWorld) {
    auto& input = h.world.AddSystem<engine::InputSystem>();
    auto& camera = engine::CreateGameObject("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 0, -20});
    camera.AddComponent<engine::Camera>();
    auto& body = Body({0, 0, 0});
    body.useGravity = false;
    body.isKinematic = true;
    body.transform().SetPosition({0, 0, 0});
    auto& pull = body.gameObject().AddComponent<ObjectMoveWithAcceleration>();
    pull.speed = 2;
    pull.MoveWithAcceleration();
    // The pointer at the screen's centre, a little to the left: its world point lies just left of
    // the body, not hundreds of units away as the raw pixels would put it.
    const float cx = engine::Camera::ScreenWidth() * 0.5f, cy = engine::Camera::ScreenHeight() * 0.5f;
    input.PushPointer({engine::PointerEvent::Kind::Down, {cx - 30, cy}, 0});
    h.Seconds(0.5);
    const Vector3 p = body.transform().GetPosition();
    EXPECT_LT(p.x, -0.5f);
    EXPECT_NEAR(p.y, 0, 0.05f);
    EXPECT_NEAR(p.z, 0, 1e-3) << "the body keeps its depth";
    pull.StopMovingWithAcceleration();
    h.Seconds(0.2);
    // The match is exact: after the stop no leftover speed may carry the body on, even though the
    // pointer was never released.
    EXPECT_EQ(body.transform().GetPosition(), p);
}

}  // namespace

// Following works in world space, and an axis that is not switched on keeps its own value. The
// far-off parent makes a mix-up of local and world positions show as an error of tens of units.
TEST(PositionCopy, TheChosenAxesFollowTheTargetInTheWorldWithTheirOffsetsAndTheOthersStay) {
    testing_support::Harness h;
    auto& target = engine::CreateGameObject("Target");
    auto& holder = engine::CreateGameObject("Holder");  // the follower's parent is elsewhere
    holder.transform().SetPosition({100, 50, -20});
    auto& go = engine::CreateGameObject("Follower", &holder.transform());
    // This sets the world position, so the local one is far from (1, 2, 3) because of the holder.
    go.transform().SetPosition({1, 2, 3});
    auto& follow = go.AddComponent<FollowScript>();
    follow.FollowingObject = &target;
    follow.XAxis = follow.ZAxis = true;
    follow.XOffset = 1.5f;
    follow.ZOffset = -2;
    // The first target gives x 10 + 1.5 = 11.5 and z 30 - 2 = 28; the second gives -2.5 and -1.5.
    // Two targets show that the position is copied afresh and the offset is not added up from
    // frame to frame.
    for (const Vector3 at : {Vector3(10, 20, 30), Vector3(-4, 7, 0.5f)}) {
        target.transform().SetPosition(at);
        h.Frames(1);
        const Vector3 p = go.transform().GetPosition();
        EXPECT_NEAR(p.x, at.x + 1.5f, 1e-4);
        EXPECT_NEAR(p.y, 2, 1e-4) << "y is not followed";
        EXPECT_NEAR(p.z, at.z - 2, 1e-4);
    }
    engine::Destroy(target);
    h.Frames(2);  // without its target it stays where it is
    // -2.5 is the last followed x, -4 + 1.5, so losing the target neither resets the follower nor
    // moves it to the bare offset.
    EXPECT_NEAR(go.transform().GetPosition().x, -2.5f, 1e-4);
}
