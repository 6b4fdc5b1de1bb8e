// The runner bases on small scenes: a mover, a hit-point keeper, a sideways
// drag, a swipe and a runner that ends the level.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "frame/base_forward_mover.h"
#include "frame/base_game_manager.h"
#include "frame/base_health_manager.h"
#include "frame/base_left_and_right_slide_input.h"
#include "frame/base_runner_object.h"
#include "frame/base_swipe_input_manager.h"
#include "tests/support/harness.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class Runner : public ::testing::Test {
protected:
    // The input system joins the world before a test creates the components that read pointers.
    Runner() { input = &h.world.AddSystem<engine::InputSystem>(); }

    // Pushes one event and runs one frame, so what a component reports afterwards belongs to the
    // frame of that event. A drag of three calls takes three frames.
    void Pointer(engine::PointerEvent::Kind kind, Vector2 at) {
        input->PushPointer({kind, at});
        h.Frames(1);
    }

    testing_support::Harness h;
    engine::InputSystem* input = nullptr;
};

class Mover : public BaseForwardMover {
protected:
    void Start() override { Init(); }
    void Update() override { MoveForward(); }
};

TEST_F(Runner, MoverSpeedsUpWithinItsAccelerationAlongItsForward) {
    auto& go = h.world.CreateGameObject("Runner");
    go.transform().SetEulerAngles({0, 90, 0});  // forward is +x
    auto& mover = go.AddComponent<Mover>();
    h.Frames(1);
    // An acceleration of 3 at 60 frames a second adds 0.05 a frame. The wanted speed of 2 takes 40
    // frames, so the second that follows is ample and also shows that the speed does not
    // overshoot.
    EXPECT_NEAR(mover.GetSpeed(), 3.0f / 60, 1e-4f);
    h.Seconds(1);
    EXPECT_FLOAT_EQ(mover.GetSpeed(), 2) << "lands on the wanted speed";
    // SetSpeed changes the wanted speed; the real one follows by 0.05 a frame, so one frame later
    // it is 1.95 and not 0.5.
    mover.SetSpeed(0.5f);
    h.Frames(1);
    EXPECT_NEAR(mover.GetSpeed(), 2 - 3.0f / 60, 1e-4f);
    const Vector3 at = go.transform().GetPosition();
    EXPECT_GT(at.x, 1);
    EXPECT_NEAR(at.z, 0, 1e-4f);
}

TEST_F(Runner, HealthEndsOnceAndAMissingCallbackIsNoFault) {
    auto& health = h.world.CreateGameObject("Health").AddComponent<BaseHealthManager>();
    int deaths = 0;
    health.Init([&] { ++deaths; });
    EXPECT_EQ(health.hp, 100);
    // 100 falls to 40, then to -20, which ends the life and calls back once. hp is not clamped at
    // zero, and the third hit is ignored, so it stays at -20.
    health.ApplyDamage(60);
    EXPECT_TRUE(health.isAlive);
    health.ApplyDamage(60);
    EXPECT_FALSE(health.isAlive);
    health.ApplyDamage(30);
    health.CheckHp();
    EXPECT_EQ(deaths, 1) << "damage and checks after death call nothing again";
    EXPECT_EQ(health.hp, -20);

    auto& bare = h.world.CreateGameObject("Bare").AddComponent<BaseHealthManager>();
    // Zero hit points already count as dead, and CheckHp has to cope with the empty callback.
    bare.SetHp(0);
    bare.CheckHp();  // no callback was given
    EXPECT_FALSE(bare.isAlive);
}

TEST_F(Runner, SlideInputIsZeroOnTheFirstFrameOfATouch) {
    auto& slide = h.world.CreateGameObject("Slide").AddComponent<BaseLeftAndRightSlideInput>();
    Pointer(engine::PointerEvent::Kind::Down, {100, 300});
    EXPECT_EQ(slide.GetInput(), 0);
    // The input is the horizontal step since the last frame: 130 - 100 = 30, then 125 - 130 = -5.
    // The change in y is ignored.
    Pointer(engine::PointerEvent::Kind::Move, {130, 320});
    EXPECT_EQ(slide.GetInput(), 30);
    Pointer(engine::PointerEvent::Kind::Move, {125, 320});
    EXPECT_EQ(slide.GetInput(), -5);
    Pointer(engine::PointerEvent::Kind::Up, {125, 320});
    EXPECT_EQ(slide.GetInput(), 0);
    // Measured from the old touch, this would read 400 - 125 = 275 and throw the runner sideways.
    Pointer(engine::PointerEvent::Kind::Down, {400, 300});
    EXPECT_EQ(slide.GetInput(), 0) << "a new touch starts from where it lands";
}

TEST_F(Runner, SwipesGiveADirectionWithinThirtyDegreesOnlyOnTheReleaseFrame) {
    auto& swipes = h.world.CreateGameObject("Swipes").AddComponent<BaseSwipeInputManager>();
    // The instance is there as soon as the component is added; no frame has run yet.
    EXPECT_EQ(BaseSwipeInputManager::Instance.Get(), &swipes);
    const struct {
        Vector2 move;
        Swipe expected;
    } cases[] = {
        {{0, 120}, Swipe::Up},     {{55, 100}, Swipe::Up},     // 29 degrees off the axis
        {{60, 100}, Swipe::None},  {{100, 100}, Swipe::None},  // 31 and 45 degrees: between the cones
        {{0, -40}, Swipe::Down},   {{-200, 30}, Swipe::Left},
        {{90, -10}, Swipe::Right}, {{0, 0}, Swipe::None},  // a tap
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.move.x << "," << c.move.y);
        const Vector2 from{270, 480};
        Pointer(engine::PointerEvent::Kind::Down, from);
        EXPECT_EQ(swipes.GetSwipe(), Swipe::None);
        // No Move is sent, so the direction comes from where the touch went down and where it was
        // lifted. For {55, 100} that is atan(0.55), about 29 degrees from straight up.
        Pointer(engine::PointerEvent::Kind::Up, from + c.move);
        EXPECT_EQ(swipes.GetSwipe(), c.expected);
        // A frame without events must clear the swipe, or one gesture would be acted on again.
        h.Frames(1);
        EXPECT_EQ(swipes.GetSwipe(), Swipe::None);
    }
}

// Keeps the outcome the runner reported.
class Outcomes : public BaseGameManager {
public:
    std::optional<bool> won;
    float score = 0;
    void GameWin(float s) override {
        Note(true, s);
        BaseGameManager::GameWin(s);
    }
    void GameLost(float s) override {
        Note(false, s);
        BaseGameManager::GameLost(s);
    }

private:
    void Note(bool w, float s) {
        // The first outcome is kept, so the second CheckEnd cannot overwrite what the first one
        // reported.
        if (!won) {
            won = w;
            score = s;
        }
    }
};

TEST_F(Runner, ReachingTheEndWinsForThePlayerAndLosesForARival) {
    const struct {
        const char* name;
        bool isPlayer;
        // nullopt leaves the object out of the scene altogether, while 0 places it at the origin.
        std::optional<float> endZ, playerZ;
        float runnerZ;
        std::optional<bool> won;
    } cases[] = {
        {"player at the end", true, 10, 10, 10, true},
        {"player short of it", true, 10, 8, 9.9f, std::nullopt},
        {"rival first", false, 10, 6, 10.5f, false},
        {"rival with the player past the end", false, 10, 14, 10, false},
        {"rival and no player", false, 10, std::nullopt, 11, false},
        {"end at the origin", false, 0, 0, 0, false},
        {"no level end", true, std::nullopt, 0, 50, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so tagged objects from the case before cannot be
        // found.
        testing_support::Harness scene;
        auto& manager = scene.world.CreateGameObject("GameManager").AddComponent<Outcomes>();
        if (c.endZ) {
            auto& end = scene.world.CreateGameObject("End");
            end.tag = "LevelEnd";
            end.transform().SetPosition({0, 0, *c.endZ});
        }
        if (c.playerZ) {
            auto& player = scene.world.CreateGameObject("Player");
            player.tag = "Player";
            player.transform().SetPosition({0, 0, *c.playerZ});
        }
        auto& runnerObject = scene.world.CreateGameObject("Runner");
        runnerObject.transform().SetPosition({0, 0, c.runnerZ});
        auto& runner = runnerObject.AddComponent<BaseRunnerObject>();
        runner.isPlayer = c.isPlayer;
        scene.Frames(1);
        runner.Setup();
        runner.CheckEnd();
        runner.CheckEnd();
        EXPECT_EQ(manager.won, c.won);
        // A loss goes out as a loss: a score of 1 or more would report the level completed.
        if (c.won == false) {
            // With the end and the player both at 0, a ratio of their positions would be 0/0, and
            // with the player at 14 of 10 it would be 1.4. The score must be finite and below 1 in
            // these cases too.
            EXPECT_TRUE(std::isfinite(manager.score));
            EXPECT_LT(manager.score, 1);
        }
        if (!c.endZ) EXPECT_TRUE(scene.log.Contains("Level End position not found."));
        if (!c.playerZ) EXPECT_TRUE(scene.log.Contains("Player Object not found. Tag with player"));
    }
}

}  // namespace
