#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "frame/game_config.h"
#include "rope/object_to_mouse_position.h"
#include "tests/support/harness.h"

namespace {

using engine::Vector3;

// Drives the finger-follow motion each physics step with a tension the test chooses, as the
// rope-phase controller does while the finger is held.
class FollowDriver : public engine::Behaviour {
public:
    ObjectToMousePosition* follow = nullptr;
    bool tooTense = false;
    float tension = 0.3f;
    std::vector<Vector3> positions;
    void FixedUpdate() override {
        follow->GetMouseInitialPosition();
        follow->GetMouseMovePosition(tooTense, tension);
        positions.push_back(follow->transform().GetPosition());
    }
};

class FingerFollow : public ::testing::Test {
protected:
    void SetUp() override {
        GameConfig::ResetDefaults();
        input = &h.world.AddSystem<engine::InputSystem>();
        engine::Camera::SetScreenSize(540, 960);
        engine::GameObject& cam = engine::CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition(Vector3(0, 0, -10));
        camera = &cam.AddComponent<engine::Camera>();
        engine::GameObject& end = engine::CreateGameObject("Player");
        follow = &end.AddComponent<ObjectToMousePosition>();
        follow->distance_to_screen = 10;
        driver = &end.AddComponent<FollowDriver>();
        driver->follow = follow;
        h.Frames(1, 0.02);
    }
    void TearDown() override { GameConfig::ResetDefaults(); }

    void Finger(engine::PointerEvent::Kind kind, const Vector3& world, int steps) {
        Vector3 s = camera->WorldToScreenPoint(world);
        input->PushPointer({kind, {s.x, s.y}, 0});
        h.Frames(steps, 0.02);
    }
    Vector3 End() const { return follow->transform().GetPosition(); }

    testing_support::Harness h;
    engine::InputSystem* input = nullptr;
    engine::Camera* camera = nullptr;
    ObjectToMousePosition* follow = nullptr;
    FollowDriver* driver = nullptr;
};

TEST_F(FingerFollow, FreeEndFollowsAtFiftyUnitsPerSecondAndStillFingerLeavesItInPlace) {
    Finger(engine::PointerEvent::Kind::Down, Vector3(0, 0, 0), 1);
    Finger(engine::PointerEvent::Kind::Move, Vector3(5, 0, 0), 1);
    EXPECT_NEAR(End().x, 1.0f, 1e-3f);  // one step of 0.02 s at 50 units per second
    h.Frames(10, 0.02);
    EXPECT_NEAR(glm::length(End() - Vector3(5, 0, 0)), 0.0f, 1e-3f);
    h.Frames(5, 0.02);
    EXPECT_NEAR(glm::length(End() - Vector3(5, 0, 0)), 0.0f, 1e-3f);
}

TEST_F(FingerFollow, AtTheLimitOnlyAMoveBackFollowsEvenAfterTheFingerRestedBeforeTheLimit) {
    Finger(engine::PointerEvent::Kind::Down, Vector3(0, 0, 0), 1);
    Finger(engine::PointerEvent::Kind::Move, Vector3(2, 0, 0), 10);
    // The finger rests on the end before the rope runs out: these free moves are zero.
    h.Frames(5, 0.02);
    const Vector3 atLimit = End();
    ASSERT_NEAR(atLimit.x, 2.0f, 1e-3f);

    driver->tooTense = true;
    driver->tension = 0.7f;
    Finger(engine::PointerEvent::Kind::Move, Vector3(2, 3, 0), 10);  // sideways
    EXPECT_NEAR(glm::length(End() - atLimit), 0.0f, 1e-4f);
    Finger(engine::PointerEvent::Kind::Move, Vector3(6, 0, 0), 10);  // further out
    EXPECT_NEAR(glm::length(End() - atLimit), 0.0f, 1e-4f);

    // Straight back: the end follows at the tense speed, 24 x (0.85 - 0.7) x 5 = 18 units per second.
    Finger(engine::PointerEvent::Kind::Move, Vector3(-4, 0, 0), 1);
    EXPECT_NEAR(End().x, 2.0f - 18 * 0.02f, 1e-3f);
    h.Frames(4, 0.02);
    EXPECT_NEAR(End().x, 2.0f - 5 * 18 * 0.02f, 1e-3f);
}

TEST_F(FingerFollow, WithoutTheLimitATenseRopeOnlySlowsTheEnd) {
    GameConfig::LIMITEDROPE = false;
    Finger(engine::PointerEvent::Kind::Down, Vector3(0, 0, 0), 1);
    driver->tooTense = true;
    driver->tension = 0.9f;  // past 0.83 the slowdown floor of 0.02 holds: 2.4 units per second
    Finger(engine::PointerEvent::Kind::Move, Vector3(0, 5, 0), 5);
    EXPECT_NEAR(End().y, 5 * 2.4f * 0.02f, 1e-3f);
    EXPECT_NEAR(End().x, 0.0f, 1e-4f);
}

}  // namespace
