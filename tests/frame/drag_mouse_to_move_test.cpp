#include "frame/drag_mouse_to_move.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "tests/support/harness.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// A camera looking down at the ground at a slant, as the level editor's does.
class Dragging : public ::testing::Test {
protected:
    Dragging() {
        engine::Camera::SetScreenSize(540, 960);
        h.world.AddSystem<engine::PhysicsWorld>();
        input = &h.world.AddSystem<engine::InputSystem>();
        auto& cam = h.world.CreateGameObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().SetPosition({0, 15, -12});
        cam.transform().LookAt({0, 0, 2});
        camera = &cam.AddComponent<engine::Camera>();
        a = &Draggable("A", {-2, 1, 0});
        b = &Draggable("B", {3, 0.5f, 4});
        h.Frames(1);
    }

    engine::GameObject& Draggable(const char* name, Vector3 at) {
        auto& go = h.world.CreateGameObject(name);
        go.transform().SetPosition(at);
        go.AddComponent<engine::BoxCollider>().size = {1.5f, 1.5f, 1.5f};
        go.AddComponent<DragMouseToMove>();
        return go;
    }
    Vector2 ScreenOf(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void Drag(Vector2 from, Vector2 to) {
        input->PushPointer({engine::PointerEvent::Kind::Down, from});
        h.Frames(1);
        for (int i = 1; i <= 10; ++i) {
            input->PushPointer({engine::PointerEvent::Kind::Move, from + (to - from) * (i / 10.0f)});
            h.Frames(1);
        }
        input->PushPointer({engine::PointerEvent::Kind::Up, to});
        h.Frames(1);
    }

    testing_support::Harness h;
    engine::InputSystem* input = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
};

TEST_F(Dragging, OnlyTheObjectUnderThePressFollowsAndKeepsItsHeight) {
    const Vector3 bAt = b->transform().GetPosition();
    // From A up the screen and to the right: the pointer's point at A's depth climbs
    // well above the ground, yet A stays at its height.
    Drag(ScreenOf({-2, 1, 0}), ScreenOf({2, 1, 0}) + Vector2(0, 200));
    const Vector3 aAt = a->transform().GetPosition();
    EXPECT_FLOAT_EQ(aAt.y, 1);
    EXPECT_GT(aAt.x, 1.5f);
    EXPECT_GT(aAt.z, 1.0f) << "up the screen is away from the camera";
    EXPECT_EQ(b->transform().GetPosition(), bAt);

    // The offset from where it was taken stays: a press off-centre does not snap it.
    const Vector3 before = a->transform().GetPosition();
    const Vector2 grip = ScreenOf(before) + Vector2(6, 4);
    input->PushPointer({engine::PointerEvent::Kind::Down, grip});
    h.Frames(2);
    EXPECT_LT(glm::length(a->transform().GetPosition() - before), 1e-3f);
    input->PushPointer({engine::PointerEvent::Kind::Up, grip});
    h.Frames(1);

    // A press on the open ground moves nothing.
    Drag(ScreenOf({-6, 0, -4}), ScreenOf({0, 0, 0}));
    EXPECT_EQ(a->transform().GetPosition(), before);
    EXPECT_EQ(b->transform().GetPosition(), bAt);
}

}  // namespace
