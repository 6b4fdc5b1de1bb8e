/*
 * Checks the camera's conversions between pixels, rays and world points, the choice made by
 * Camera::main(), and what a frame takes over from camera, light and fog. The fixture gives each
 * case a new world with one tagged camera at the origin. Conversions are asked of the camera
 * directly after its transform is moved, while the frame setup and a new screen size are checked
 * only after h.Frames has run a frame.
 */
#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

namespace {
// Compares axis by axis, so a failure shows which component is off. eps is an absolute tolerance
// and does not grow with the values, so callers comparing positions or pixels pass a larger one.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST_F(GraphicsTest, RayThroughTheScreenCentreGoesAlongForward) {
    // Each row is a position followed by Euler angles in degrees. The rows go from no rotation
    // through pitch alone and pitch with yaw to all three angles at once.
    const Vector3 poses[][2] = {{{0, 0, 0}, {0, 0, 0}},
                                {{0, 12, -8}, {35, 0, 0}},
                                {{3, 2, 1}, {10, -70, 0}},
                                {{-5, 7, 20}, {60, 180, 15}}};
    for (const auto& pose : poses) {
        SCOPED_TRACE(testing::Message() << pose[1].x << "," << pose[1].y << "," << pose[1].z);
        camera->transform().SetPosition(pose[0]);
        camera->transform().SetEulerAngles(pose[1]);
        // Half the width and half the height is the point the view axis passes through, so the
        // direction has to equal Forward() whatever the pose.
        Ray r = camera->ScreenPointToRay({Camera::ScreenWidth() * 0.5f, Camera::ScreenHeight() * 0.5f});
        ExpectNear(r.direction, camera->transform().Forward());
        // It starts on the near plane, in front of the camera.
        ExpectNear(r.origin, pose[0] + camera->transform().Forward() * camera->nearClipPlane, 1e-3f);
    }
}

TEST_F(GraphicsTest, ScreenPointsFollowTheLeftHandedWorld) {
    camera->transform().SetPosition({0, 0, 0});
    const float w = static_cast<float>(Camera::ScreenWidth()),
                hgt = static_cast<float>(Camera::ScreenHeight());
    // Right of the camera is right on the screen, up is up (origin bottom-left).
    Vector3 right = camera->WorldToScreenPoint({1, 0, 10});
    Vector3 up = camera->WorldToScreenPoint({0, 1, 10});
    EXPECT_GT(right.x, w * 0.5f);
    EXPECT_NEAR(right.y, hgt * 0.5f, 1e-3f);
    EXPECT_GT(up.y, hgt * 0.5f);
    // The z of a screen point is the distance along the view in world units, not a depth squeezed
    // into 0..1.
    EXPECT_FLOAT_EQ(right.z, 10.0f);

    // A point on the top edge of the view: the vertical field of view is 60 degrees.
    Vector3 top = camera->WorldToScreenPoint({0, std::tan(30 * Mathf::Deg2Rad) * 10, 10});
    // At depth 10 the upper half of the view is tan(30°) * 10, about 5.77 units high, so this
    // point lands at the full screen height.
    EXPECT_NEAR(top.y, hgt, 0.01f);

    // Screen to world and back.
    camera->transform().SetPosition({2, 5, -3});
    camera->transform().SetEulerAngles({20, 30, 0});
    // The third component is the depth to unproject to. A pixel alone would only give a ray, so
    // the round trip needs it to come back to the same point.
    for (Vector3 s : {Vector3(10, 20, 4), Vector3(270, 480, 15), Vector3(530, 900, 1)}) {
        Vector3 world = camera->ScreenToWorldPoint(s);
        ExpectNear(camera->WorldToScreenPoint(world), s, 2e-3f);
    }
}

TEST_F(GraphicsTest, AspectFollowsTheScreenSize) {
    Null().Resize(1080, 960);
    h.Frames(1);
    EXPECT_EQ(camera->pixelWidth(), 1080);
    EXPECT_FLOAT_EQ(camera->aspect(), 1080.0f / 960.0f);
    // The ray through the right edge widens with the aspect.
    Ray edge = camera->ScreenPointToRay({1080, 480});
    // The camera is not rotated here, so x / z is the tangent of the horizontal half angle. With
    // 1080 by 960 that is 0.577 * 1.125, about 0.65.
    float half = std::atan(edge.direction.x / edge.direction.z);
    EXPECT_NEAR(std::tan(half), std::tan(30 * Mathf::Deg2Rad) * 1080.0f / 960.0f, 1e-4f);
}

TEST_F(GraphicsTest, MainCameraIsTheTaggedEnabledOne) {
    auto& other = h.world.CreateGameObject("Other");
    auto& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->enabled = false;
    // The tag is a preference, not a requirement: with the tagged camera disabled, the untagged
    // one is returned.
    EXPECT_EQ(Camera::main(), &second);
    camera->enabled = true;
    // The component is enabled again, so this checks that a camera on an inactive object is passed
    // over as well.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
    Destroy(other);
    h.Frames(1);
    // The tagged camera's object is still inactive and the second camera is gone, so the result is
    // null and not a stale pointer.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(GraphicsTest, FrameTakesCameraLightAndFog) {
    camera->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1};
    auto& sun = h.world.CreateGameObject("Sun");
    sun.transform().SetEulerAngles({90, 0, 0});  // shining straight down
    auto& light = sun.AddComponent<Light>();
    light.color = Color{1, 0.5f, 0.25f, 1};
    light.intensity = 2;
    // These settings are static and shared by the whole process; the fixture's constructor resets
    // them before each test.
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Red();
    RenderSettings::fogStartDistance = 80;
    RenderSettings::fogEndDistance = 300;
    h.Frames(1);
    const FrameSetup& s = Null().Setup();
    EXPECT_EQ(s.clearColor, camera->backgroundColor);
    // The direction is the way the light travels, not the way towards the light: a pitch of 90
    // degrees turns +z into -y.
    ExpectNear(s.lightDirection, {0, -1, 0});
    // Intensity multiplies red, green and blue but not alpha, and the result is not clamped: 1 * 2
    // stays 2.
    EXPECT_EQ(s.lightColor, (Color{2, 1, 0.5f, 1}));
    EXPECT_TRUE(s.fog);
    EXPECT_EQ(s.fogColor, Color::Red());
    EXPECT_FLOAT_EQ(s.fogStart, 80);
    EXPECT_FLOAT_EQ(s.fogEnd, 300);
}
