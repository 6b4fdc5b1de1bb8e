// The light-up puzzle and the on/off peg on a real rope course, built by the level builders.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/rope/rope_solver.h"
#include "frame/tutorial_manager.h"
#include "rope/deactivator.h"
#include "rope/lit_up_controller.h"
#include "rope/on_off_peg_manager.h"
#include "rope/rope_end.h"
#include "rope/rotate_around_point.h"
#include "rope/wrappable.h"
#include "tests/rope/rope_fixture.h"
#include "tests/support/harness.h"

namespace {

using engine::Vector3;

// Level 1's course without its peg or gates; the straight line from the start pole's top to the
// far pole is where the test puts things.
nlohmann::json BareCourse() {
    // The lists are emptied rather than removed, so the keys stay in place and a test can add its
    // own props next to them.
    nlohmann::json level = LoadLevelJson("1");
    level["rope"]["pegs"] = nlohmann::json::array();
    level["gates"] = nlohmann::json::array();
    return level;
}

// Linear interpolation between the pole positions: with poles at (-10, 4) and (10, 0), x = 5 gives
// 4 + (-4) x 15 / 20 = 1. The poles must differ in x, or the division is by zero. An x beyond a
// pole extends the same line.
float LineY(const nlohmann::json& level, float x) {
    const auto& a = level["rope"]["startPole"];
    const auto& b = level["rope"]["pole"];
    const float x0 = a[0], y0 = a[1], x1 = b[0], y1 = b[1];
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
}

// The offset is straight up in y, not at right angles to the line.
Vector3 OnLine(const nlohmann::json& level, float x, float above = 0) {
    return {x, LineY(level, x) + above, 0};
}

nlohmann::json Json(const Vector3& v) {
    return nlohmann::json::array({v.x, v.y, v.z});
}

// Two bulbs on the line and a forbidden object on it just before the far pole.
nlohmann::json PuzzleCourse(bool forbidden) {
    // The x positions matter to the drags in the tests: an end at -1 has passed only the bulb at
    // -4, one at 5 has passed both bulbs, and one at 8.5 has also passed the forbidden object at
    // 7.5.
    nlohmann::json level = BareCourse();
    level["puzzleLevel"] = true;
    level["puzzle"] = {{"bulbs", {Json(OnLine(level, -4)), Json(OnLine(level, 2))}},
                       {"forbidden", nlohmann::json::array()},
                       {"poleOffset", {0, 8, 0}}};
    if (forbidden) level["puzzle"]["forbidden"].push_back(Json(OnLine(level, 7.5f)));
    return level;
}

// A built puzzle course with handles to its parts. The world is built in the initializer list, so
// the searches in the constructor body already find the level's objects. The finish listener keeps
// this, so a Puzzle has to stay where it was constructed.
struct Puzzle {
    explicit Puzzle(bool forbidden) : w(PuzzleCourse(forbidden)) {
        controller = engine::FindObjectOfType<LitUpController>();
        pole = engine::GameObject::FindWithTag("FinalPole");
        poleTrigger = engine::GameObject::FindWithTag("Pole")->GetComponent<engine::Collider>();
        const auto& at = w.level.raw["rope"]["pole"];
        // Read from the level data rather than from the pole object, because the object itself
        // moves away from this place while the puzzle is unsolved.
        place = Vector3(at[0].get<float>(), at[1].get<float>(), at[2].get<float>());
        controller->onFinish.Add([this] { ++finishes; }, controller);
    }
    RopeWorld w;
    LitUpController* controller = nullptr;
    engine::GameObject* pole = nullptr;
    engine::Collider* poleTrigger = nullptr;
    Vector3 place{0, 0, 0};
    int finishes = 0;

    int Lit() const {
        int n = 0;
        for (Wrappable* b : engine::FindObjectsOfType<Wrappable>())
            n += b->IsWrapped() ? 1 : 0;
        return n;
    }
    // How far the pole is below its place: near 8, the poleOffset of the course, when it waits,
    // and 0 when it has arrived.
    float PoleDrop() const { return place.y - pole->transform().GetPosition().y; }
};

// During the hint the bulbs report themselves wrapped without a rope on them, so the lit count
// alone must not solve the puzzle or open the pole's trigger.
TEST(LightUpPuzzle, TheStartHintLightsEveryBulbButSolvesNothing) {
    Puzzle p(false);
    p.w.Begin();
    ASSERT_TRUE(p.controller->IsHinting());
    EXPECT_EQ(p.Lit(), 2);
    EXPECT_FALSE(p.controller->IsSolved());
    EXPECT_FALSE(p.poleTrigger->IsEnabled());
    EXPECT_GT(p.PoleDrop(), 7.0f);  // on its way to the waiting place below
    // The rope taken to where the pole belongs cannot be attached there.
    p.w.DragTo(p.place, 40, 5);
    p.w.Release();
    // The end was released exactly at the pole's place, so the closed trigger is what the refusal
    // is about, not the distance.
    EXPECT_FALSE(p.w.End().IsAttached());
    EXPECT_EQ(p.finishes, 0);
    ASSERT_TRUE(p.w.h.Until([&] { return !p.controller->IsHinting(); }, 400));
}

TEST(LightUpPuzzle, SolvedOnlyWhileEveryBulbIsLitAndAForbiddenObjectPutsThemOut) {
    Puzzle p(true);
    p.w.Begin();
    // Bulbs lit by the hint would spoil the counts below, so the drags wait until it is over.
    ASSERT_TRUE(p.w.h.Until([&] { return !p.controller->IsHinting(); }, 400));
    const Vector3 y = Vector3(0, 0.3f, 0);

    p.w.DragTo(OnLine(p.w.level.raw, -1) + y, 30, 10);
    EXPECT_EQ(p.Lit(), 1);
    EXPECT_FALSE(p.controller->IsSolved());

    p.w.DragTo(OnLine(p.w.level.raw, 5) + y, 30, 10);
    EXPECT_EQ(p.Lit(), 2);
    EXPECT_TRUE(p.controller->IsSolved());
    // The trigger opens as soon as the puzzle is solved, before the pole has finished its slide,
    // which is why the position is checked only after a further two seconds.
    EXPECT_TRUE(p.poleTrigger->IsEnabled());
    p.w.h.Seconds(2);
    EXPECT_LT(p.PoleDrop(), 0.5f);  // slid up to its place
    EXPECT_EQ(p.finishes, 1);       // once for the change, not once a frame

    // On through the forbidden object: every bulb goes out, the pole goes back down.
    auto* forbidden = engine::FindObjectOfType<Deactivator>();
    p.w.DragTo(OnLine(p.w.level.raw, 8.5f) + y, 20, 10);
    EXPECT_EQ(p.Lit(), 0);
    EXPECT_FALSE(p.controller->IsSolved());
    // The material is compared by identity: while touched, the forbidden object shows its own
    // collisionMaterial.
    EXPECT_EQ(forbidden->mesh->sharedMaterial(), forbidden->collisionMaterial);
    EXPECT_FALSE(p.poleTrigger->IsEnabled());
    p.w.h.Seconds(1);
    // One second is enough to get more than halfway down the 8 units, not necessarily all the way.
    EXPECT_GT(p.PoleDrop(), 4.0f);

    // Back off it: lit and solved again, a second finish.
    p.w.DragTo(OnLine(p.w.level.raw, 5) + y, 20, 10);
    EXPECT_TRUE(p.controller->IsSolved());
    EXPECT_NE(forbidden->mesh->sharedMaterial(), forbidden->collisionMaterial);
    EXPECT_EQ(p.finishes, 2);
}

TEST(LightUpPuzzle, OnceTheRopeIsAttachedThePoleStaysWhateverTheBulbsDo) {
    Puzzle p(false);
    p.w.Begin();
    ASSERT_TRUE(p.w.h.Until([&] { return !p.controller->IsHinting(); }, 400));
    p.w.DragTo(OnLine(p.w.level.raw, 5, 0.3f), 30, 10);
    ASSERT_TRUE(p.controller->IsSolved());
    // Lets the pole finish rising, so that the rope is taken to a goal that stands at its final
    // place.
    p.w.h.Seconds(2.5);
    p.w.DragTo(p.place, 30, 10);
    p.w.Release();
    ASSERT_TRUE(p.w.End().IsAttached());
    EXPECT_EQ(p.pole->transform().GetPosition(), p.place);

    // A bulb taken off the rope's line goes out; the attached pole does not move or close.
    engine::FindObjectsOfType<Wrappable>().front()->transform().SetPosition({0, -40, 0});
    // Longer than the second in which an unattached pole drops more than 4 units, so a pole that
    // still reacted to the bulbs would have moved visibly by now.
    p.w.h.Seconds(1.5);
    EXPECT_LT(p.Lit(), 2);
    EXPECT_EQ(p.pole->transform().GetPosition(), p.place);
    EXPECT_TRUE(p.poleTrigger->IsEnabled());
}

TEST(LightUpPuzzle, WithoutAGoalPoleThePuzzleSaysSoAndStaysUnsolved) {
    testing_support::Harness h;
    engine::GameObject& bulb = engine::CreateGameObject("Bulb");
    bulb.AddComponent<engine::MeshRenderer>();
    auto& w = bulb.AddComponent<Wrappable>();
    auto& puzzle = engine::CreateGameObject("Puzzle").AddComponent<LitUpController>();
    puzzle.startLightUpTime = 0.1f;
    // Runs well past the 0.1 s hint, so the hint no longer has a part in the check below.
    h.Seconds(0.5);
    EXPECT_TRUE(h.log.Contains("the puzzle cannot be solved"));
    // Lights the only bulb directly, without a rope. Every bulb is then lit, and the missing pole
    // is what keeps the puzzle unsolved.
    w.SetWrapped();
    h.Frames(3);
    EXPECT_FALSE(puzzle.IsSolved());
}

// 360 degrees at 40 a second take 9 seconds. The prop circles the point where it was placed at a
// radius of 2.6, starting at the top: after 4.5 s it is at the bottom and after 9 s at the top
// again. The 0.05 tolerance covers the small turn made during the first frame.
TEST(CirclingProp, RunsItsCircleInNineSecondsAtFortyDegreesASecond) {
    testing_support::Harness h;
    engine::GameObject& prop = engine::CreateGameObject("Prop");
    prop.transform().SetPosition({1, 2, 0});
    prop.AddComponent<RotateAroundPoint>();
    h.Frames(1);
    const Vector3 centre(1, 2, 0);
    EXPECT_LT(glm::length(prop.transform().GetPosition() - (centre + Vector3(0, 2.6f, 0))), 0.05f);
    h.Seconds(4.5);
    EXPECT_LT(glm::length(prop.transform().GetPosition() - (centre - Vector3(0, 2.6f, 0))), 0.05f);
    h.Seconds(4.5);
    EXPECT_LT(glm::length(prop.transform().GetPosition() - (centre + Vector3(0, 2.6f, 0))), 0.05f);
}

TEST(OnOffPeg, TapsSwitchItOffAndOnAndTheRopeFallsThroughItWhileOff) {
    nlohmann::json level = BareCourse();
    const Vector3 at = OnLine(level, 1);
    level["rope"]["onOffPegs"] = {{{"position", Json(at)}, {"on", false}}};
    RopeWorld w(level);
    w.Begin();
    auto* peg = engine::FindObjectOfType<OnOffPegManager>(true);
    ASSERT_NE(peg, nullptr);
    // The peg has two colliders with separate jobs: this one, on the active peg, holds the rope
    // and goes away when the peg is off; the one on the manager's object takes the taps and must
    // stay.
    engine::Collider* ropeCollider = peg->activePeg->GetComponent<engine::Collider>();
    engine::Collider* tapCollider = peg->GetComponent<engine::Collider>();
    // Press and release fall in different frames at the same point, so the input sees a short
    // touch and not a drag.
    auto tap = [&](const Vector3& where) {
        w.Pointer(engine::PointerEvent::Kind::Down, where);
        w.h.Frames(1);
        w.Pointer(engine::PointerEvent::Kind::Up, where);
        w.h.Frames(2);
    };
    // A contact carries only the solver's own collider handle, so it is mapped back to its owner
    // before the comparison.
    auto ropeTouchesPeg = [&] {
        for (const engine::RopeContact& c : w.Solver().Contacts())
            if (w.Solver().ColliderOwner(c.collider) == ropeCollider) return true;
        return false;
    };
    EXPECT_FALSE(peg->isOn);
    EXPECT_FALSE(peg->IsActivePegShown());

    // Off, the rope drawn along the line lies through where the peg stands.
    w.DragTo(OnLine(level, 6), 40, 20);
    // Frees the pointer, so that the taps below are new touches and not part of the drag.
    w.Release();
    EXPECT_FALSE(ropeTouchesPeg());

    // An odd number of taps from off leaves the peg on, which the rope check after the loop
    // depends on.
    const bool expected[] = {true, false, true};
    for (bool on : expected) {
        tap(at);
        EXPECT_EQ(peg->isOn, on);
        EXPECT_EQ(peg->IsActivePegShown(), on);
        EXPECT_EQ(peg->inactivePeg->ActiveSelf(), !on);
        EXPECT_EQ(ropeCollider->enabledInWorld(), on);
        EXPECT_TRUE(tapCollider->enabledInWorld());  // an off peg can always be switched on
    }
    // Gives the solver some steps to bring the rope into contact with the peg that has just
    // appeared.
    w.h.Frames(10);
    EXPECT_TRUE(ropeTouchesPeg());

    // A tap that misses the peg changes nothing.
    tap(at + Vector3(0, 6, 0));
    EXPECT_TRUE(peg->isOn);
}

TEST(OnOffPeg, OnATeachingLevelTheDrawHintStepsAsideWhileThePegIsOn) {
    nlohmann::json level = BareCourse();  // level 1 keeps its tutorial line
    ASSERT_TRUE(level.contains("tutorial"));
    const Vector3 at = OnLine(level, 1);
    level["rope"]["onOffPegs"] = {{{"position", Json(at)}, {"on", false}}};
    RopeWorld w(level, true);
    w.Begin();
    auto* peg = engine::FindObjectOfType<OnOffPegManager>(true);
    auto* tutorial = engine::FindObjectOfType<TutorialManager>(true);
    ASSERT_NE(peg, nullptr);
    ASSERT_NE(tutorial, nullptr);
    ASSERT_TRUE(tutorial->firstAnimation);
    engine::GameObject& hint = *tutorial->firstAnimation;
    w.h.Frames(2);
    EXPECT_TRUE(hint.ActiveSelf()) << "the draw hint shows while the peg is off";
    // The same taps as in the test above, but the hint must be the opposite of the peg after each
    // one, including when it comes back.
    for (bool on : {true, false, true}) {
        w.Pointer(engine::PointerEvent::Kind::Down, at);
        w.h.Frames(1);
        w.Pointer(engine::PointerEvent::Kind::Up, at);
        w.h.Frames(2);
        ASSERT_EQ(peg->IsActivePegShown(), on);
        EXPECT_EQ(hint.ActiveSelf(), !on) << (on ? "the peg is on" : "the peg is off");
    }
}

}  // namespace
