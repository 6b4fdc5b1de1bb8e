#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "rope/my_input_manager.h"
#include "tests/rope/rope_fixture.h"
#include "tests/support/harness.h"

namespace {

using State = MyInputManager::State;

// Advances the input once per physics step, as the rope-phase controller does, and writes down
// what each step saw.
class StepRecorder : public engine::Behaviour {
public:
    MyInputManager* input = nullptr;
    std::vector<State> states;
    std::vector<float> timers;
    void FixedUpdate() override {
        input->UpdateInput();
        states.push_back(input->input);
        timers.push_back(input->HoldTimer());
    }
};

struct HoldCase {
    const char* name;
    int heldSteps;
    std::vector<State> expected;  // held steps, the release step, one step after
};

TEST(TouchInput, HoldsOfDifferentLengthsGiveTheStatesOfTheStateMachine) {
    const std::vector<HoldCase> cases = {
        {"short touch", 2, {State::DOWN, State::DOWN, State::TAP, State::NOSTATE}},
        {"just under the hold time",
         4,
         {State::DOWN, State::DOWN, State::DOWN, State::DOWN, State::TAP, State::NOSTATE}},
        {"long hold",
         6,
         {State::DOWN, State::DOWN, State::DOWN, State::DOWN, State::TAPHOLD, State::TAPHOLD, State::NOSTATE,
          State::NOSTATE}},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::Harness h;
        auto& input = h.world.AddSystem<engine::InputSystem>();
        engine::GameObject& go = engine::CreateGameObject("Player");
        auto& manager = go.AddComponent<MyInputManager>();
        auto& recorder = go.AddComponent<StepRecorder>();
        recorder.input = &manager;
        h.Frames(3, 0.02);
        recorder.states.clear();
        recorder.timers.clear();

        input.PushPointer({engine::PointerEvent::Kind::Down, {100, 100}, 0});
        while (static_cast<int>(recorder.states.size()) < c.heldSteps)
            h.Frames(1, 0.02);
        input.PushPointer({engine::PointerEvent::Kind::Up, {100, 100}, 0});
        while (recorder.states.size() < c.expected.size())
            h.Frames(1, 0.02);
        recorder.states.resize(c.expected.size());
        EXPECT_EQ(recorder.states, c.expected);
        // The release step keeps the timer; the next step without touch clears it.
        const size_t release = static_cast<size_t>(c.heldSteps);
        EXPECT_GT(recorder.timers[release], 0.0f);
        EXPECT_EQ(recorder.timers[release + 1], 0.0f);
    }
}

TEST(TouchInput, RayCastReportsOnlyAHitWithTheAskedTag) {
    RopeWorld w;
    MyInputManager& manager = *engine::FindObjectOfType<MyInputManager>();
    const auto& rope = w.level.raw["rope"];
    const engine::Vector3 peg(rope["pegs"][0][0], rope["pegs"][0][1], 0);
    const engine::Vector3 startPoleTop(rope["startPole"][0], rope["startPole"][1].get<float>() - 1.0f, 0);

    engine::Collider* col = nullptr;
    w.Pointer(engine::PointerEvent::Kind::Move, peg);
    w.h.Frames(1);
    EXPECT_TRUE(manager.RayCastCheckCollider(engine::LayerMask::ALL_LAYERS, "Peg", col));
    ASSERT_NE(col, nullptr);
    EXPECT_EQ(col->gameObject().tag, "Peg");

    // The start pole is on a layer the mask takes in, but it is not a peg.
    w.Pointer(engine::PointerEvent::Kind::Move, startPoleTop);
    w.h.Frames(1);
    EXPECT_FALSE(manager.RayCastCheckCollider(engine::LayerMask::ALL_LAYERS, "Peg", col));
    EXPECT_EQ(col, nullptr);

    // A peg outside the mask is not seen at all.
    w.Pointer(engine::PointerEvent::Kind::Move, peg);
    w.h.Frames(1);
    EXPECT_FALSE(manager.RayCastCheckCollider(engine::LayerMask::Of(0), "Peg", col));
}

}  // namespace
