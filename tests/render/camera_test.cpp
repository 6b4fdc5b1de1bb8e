/*
 * Checks two camera behaviours by advancing a harness frame by frame: a follow that closes in on
 * its target while keeping its height, and a shake that moves the tagged main camera and then puts
 * it back exactly. Each test builds its own harness before its objects.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "render/base_camera_follow.h"
#include "render/camera_shake.h"
#include "tests/support/harness.h"

namespace {

TEST(CameraFollow, GlidesToTheOffsetWithoutOvershootAndIgnoresHeight) {
    testing_support::Harness h;
    auto& go = engine::CreateGameObject("Cam");
    go.transform().SetPosition({0, 10, -20});
    auto& follow = go.AddComponent<BaseCameraFollow>();
    follow.Init({0, 0, 0});
    float lastZ = -20;
    for (int i = 0; i < 120; ++i) {
        h.Frames(1);
        follow.SetCam(2, 30);
        float z = go.transform().GetPosition().z;
        // The goal is the start position plus the offset: z runs from -20 towards -20 + 30 = 10,
        // and x from 0 to 2. No frame may step back or pass 10, beyond a small rounding margin.
        EXPECT_GE(z, lastZ - 1e-4f);
        EXPECT_LE(z, 10 + 1e-3f);
        lastZ = z;
    }
    EXPECT_NEAR(go.transform().GetPosition().x, 2, 1e-2f);
    EXPECT_NEAR(go.transform().GetPosition().y, 10, 1e-4f);
    EXPECT_NEAR(go.transform().GetPosition().z, 10, 1e-2f);
}

TEST(CameraShake, ShakesOnceAndRestoresExactly) {
    testing_support::Harness h;
    auto& go = engine::CreateGameObject("Cam");
    go.tag = "MainCamera";
    go.transform().SetLocalPosition({1, 2, 3});
    auto& shake = engine::CreateGameObject("Shaker").AddComponent<CameraShake>();
    shake.StartShake();
    shake.StartShake();  // dropped: one is running
    EXPECT_TRUE(shake.doingShake);
    h.Frames(2);
    EXPECT_NE(go.transform().GetLocalPosition(), engine::Vector3(1, 2, 3));
    h.Seconds(0.2);
    EXPECT_FALSE(shake.doingShake);
    EXPECT_EQ(go.transform().GetLocalPosition(), engine::Vector3(1, 2, 3));

    // A first argument of 0 leaves the camera where it was, even two frames in.
    shake.StartShake(0, 1);
    h.Frames(2);
    EXPECT_EQ(go.transform().GetLocalPosition(), engine::Vector3(1, 2, 3));
}

}  // namespace
