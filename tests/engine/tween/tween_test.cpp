/*
 * Steps the tween engine by hand with chosen frame times and checks ease formulas, timing, loops,
 * value types, handles, kills and sequences against numbers worked out beforehand. A test usually
 * builds tweens on a local Probe or variable, advances the shared TweenManager through the
 * fixture's Step or through Trace, then compares the value and the callback counts. The getters,
 * setters and callbacks refer to those locals, so the locals must outlive any step that can still
 * reach their tweens. Since the manager is one global object, the fixture resets it around each
 * test, and tests that loop over cases reset it again per case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

// A float the tweens drive, plus what its callbacks saw.
struct Probe {
    float value = 0;
    int completes = 0;
    int stepCompletes = 0;
    int kills = 0;

    // The lambdas capture this, so a Probe must stay in place while its tween can run. Linear is
    // set explicitly because the engine's default ease is OutQuad; with it, expected values are
    // plain proportions. A caller that sets OnComplete again replaces the counting callback and
    // has to count for itself.
    Tween* To(float end, float seconds) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, seconds)
            ->SetEase(Ease::Linear)
            ->OnComplete([this] { ++completes; })
            ->OnStepComplete([this] { ++stepCompletes; })
            ->OnKill([this] { ++kills; });
    }
};

// Locals of a test body are gone before TearDown runs, and a test may end with tweens still
// active, as the endless loop does. Resetting in TearDown keeps a later test from stepping tweens
// that refer to them. TearDown also runs after a failed ASSERT, so console logging comes back in
// that case too.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        TweenManager::Get().Reset();
    }
    void TearDown() override {
        TweenManager::Get().Reset();
        Log::SetConsoleEnabled(true);
    }

    // Passes the same time as scaled and as unscaled delta. A test that needs them to differ calls
    // the manager's two-argument Step directly.
    static void Step(float dt) { TweenManager::Get().Step(dt, dt); }
    static void Step(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            Step(dt);
    }
};

// Every value a tween showed after each step, so a case can be compared as one list.
std::vector<float> Trace(Probe& probe, int frames, float dt) {
    std::vector<float> seen;
    for (int i = 0; i < frames; ++i) {
        TweenManager::Get().Step(dt, dt);
        seen.push_back(probe.value);
    }
    return seen;
}

// The size check is an ASSERT because the loop indexes both lists. On a mismatch it leaves only
// this helper, and the calling test goes on with its next line.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                float tolerance = 1e-5f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "step " << i;
}

constexpr Ease ALL_EASES[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};
// Compares counts only, and relies on the enum running from zero without gaps and ending at
// InOutBounce. An ease added after InOutBounce would go unnoticed here, so this line has to name
// the new last one.
static_assert(std::size(ALL_EASES) == static_cast<size_t>(Ease::InOutBounce) + 1, "every ease is listed");

// ---------------------------------------------------------------------------------------------- eases

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values come from the closed formulas: InOutCubic at 0.75 is 1 - 4 * 0.25^3 =
    // 0.9375, and OutBounce at 0.2 is 7.5625 * 0.04 = 0.3025. The Back and Elastic rows leave the
    // 0 to 1 range, so the output must not be clamped. The last two rows show that the input is: t
    // = -1 acts as 0 and t = 2 as 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},         {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},   {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InOutExpo, 0.5f, 0.5f},        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.5f, 0.5f},        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},    {Ease::InOutBack, 0.25f, -0.0996818f},
        {Ease::InOutBack, 0.5f, 0.5f},        {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},  {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.2f, 0.3025f},     {Ease::OutBounce, 0.9f, 0.988125f},
        {Ease::InOutBounce, 0.5f, 0.5f},      {Ease::Linear, -1.0f, 0.0f},
        {Ease::OutQuad, 2.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f)
            << "ease " << static_cast<int>(c.ease) << " t " << c.t;
    }
}

// Uses exact equality, since a tolerance would hide formulas that miss their ends. A bare 2^(10(t
// - 1)) for InExpo, for example, gives about 0.001 at t = 0 and would fail here.
TEST(Ease, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : ALL_EASES) {
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f) << static_cast<int>(ease);
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f) << static_cast<int>(ease);
    }
}

// Out is In played backwards, and InOut is In then Out at double speed (Back and Elastic stretch
// their in-out shape, so they only take the first check).
TEST(Ease, InOutAndOutAreBuiltFromIn) {
    struct Family {
        Ease in, out, inOut;
        bool halvesMatch;
    };
    const Family families[] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine, true},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, true},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, true},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart, true},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, true},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, true},
        {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc, true},
        {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce, true},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack, false},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, false},
    };
    for (const Family& f : families) {
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(f.in)) + " t " + std::to_string(t));
            // For Quad at t = 0.3, Out gives 1 - 0.7^2 = 0.51, and 1 - In(0.7) = 1 - 0.49 is the
            // same.
            EXPECT_NEAR(EaseValue(f.out, t), 1.0f - EaseValue(f.in, 1.0f - t), 1e-5f);
            // Back shows why these families are left out: half of InBack(0.5) is about -0.0438,
            // while InOutBack(0.25) is about -0.0997.
            if (!f.halvesMatch) continue;
            // For Quad, t = 0.3 gives 0.5 * In(0.6) = 0.18, and t = 0.7 gives 0.5 + 0.5 * Out(0.4)
            // = 0.82.
            float expected =
                t < 0.5f ? 0.5f * EaseValue(f.in, 2 * t) : 0.5f + 0.5f * EaseValue(f.out, 2 * t - 1);
            EXPECT_NEAR(EaseValue(f.inOut, t), expected, 1e-5f);
        }
    }
}

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
    // The key at time 1 is listed before the key at time 0, so the results below hold only if the
    // curve orders its keys by time. With flat tangents the middle is the plain average, (1 + 5) /
    // 2 = 3.
    AnimationCurve unordered{{1, 5, 0, 0}, {0, 1, 0, 0}};
    struct Case {
        const AnimationCurve* curve;
        float time, expected;
    };
    const Case cases[] = {
        {&line, 0.25f, 0.5f},     {&line, 0.5f, 1.0f},      {&line, -1.0f, 0.0f},
        {&line, 3.0f, 2.0f},      {&smooth, 0.5f, 0.5f},    {&smooth, 0.25f, 0.15625f},  // 3u^2 - 2u^3
        {&unordered, 0.0f, 1.0f}, {&unordered, 1.0f, 5.0f}, {&unordered, 0.5f, 3.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.time), c.expected, 1e-5f) << c.time;
    // A curve without keys has nothing to hold or interpolate and must give 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

// ------------------------------------------------------------------------------------- timing

TEST_F(TweenTest, OvershootIsCarriedAndTheEndIsExact) {
    Probe probe;
    probe.value = 3.3f;  // 3.3 + (0.9 - 3.3) * 1 is 0.89999986 in float: the end must be written as given
    TweenHandle handle = probe.To(0.9f, 1.0f);
    Step(3, 0.3f);
    // After 0.9 s the value is 3.3 - 2.4 * 0.9 = 1.14, still short of the end. The next step
    // reaches 1.2 s, beyond the 1 s duration, and must land on 0.9 exactly.
    EXPECT_GT(probe.value, 0.9f);
    EXPECT_EQ(probe.completes, 0);
    Step(0.3f);
    EXPECT_EQ(probe.value, 0.9f);
    EXPECT_EQ(probe.completes, 1);
    // Without SetAutoKill(false) a tween is released when it completes, so its handle goes
    // inactive and the further steps below cannot complete it twice.
    EXPECT_FALSE(handle.IsActive());
    Step(5, 0.3f);
    EXPECT_EQ(probe.completes, 1);
}

TEST_F(TweenTest, DelayEndingMidFrameStartsWithTheRemainderFromTheValueThen) {
    Probe probe;
    probe.To(10.0f, 1.0f)->SetDelay(0.4f);
    probe.value = 2;  // changed after creation: the start value is read only when the delay is over
    Step(0.25f);
    EXPECT_EQ(probe.value, 2.0f);
    probe.value = 4;
    Step(0.25f);  // 0.1 s past the delay
    // 4 + (10 - 4) * 0.1 = 4.6. A start value read at creation would give 1.0 here, and one read
    // after the first step 2.8.
    EXPECT_NEAR(probe.value, 4.6f, 1e-4f);
    Step(3, 0.25f);  // 0.85 s in
    EXPECT_EQ(probe.completes, 0);
    Step(0.25f);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(probe.completes, 1);
}

TEST_F(TweenTest, ScaledTweensFreezeAtZeroTimeScaleWhileUnscaledOnesRun) {
    Probe scaled, unscaled;
    scaled.To(1.0f, 1.0f);
    unscaled.To(1.0f, 1.0f)->SetUpdate(true);
    // The first argument is scaled time and the second unscaled, so this is one second of a paused
    // game.
    for (int i = 0; i < 4; ++i)
        TweenManager::Get().Step(0.0f, 0.25f);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_EQ(unscaled.value, 1.0f);
    EXPECT_EQ(unscaled.completes, 1);
    TweenManager::Get().Step(0.5f, 0.0f);
    // Exactly half way: the frozen second was not saved up and added once scaled time moved again.
    EXPECT_FLOAT_EQ(scaled.value, 0.5f);
}

// ------------------------------------------------------------------------------------- loops

TEST_F(TweenTest, YoyoGoesThereAndBackMirroringItsEase) {
    Probe probe;
    // A loop is a one-way trip, so two loops make one round trip and count two step completes. The
    // way back retraces the eased values: a quarter of the way back shows 9.375, where easing the
    // return afresh from 10 to 0 would show 5.625.
    probe.To(10.0f, 1.0f)->SetEase(Ease::OutQuad)->SetLoops(2, LoopType::Yoyo);
    // OutQuad at 0.25, 0.5, 0.75 = 0.4375, 0.75, 0.9375, then the same way back.
    ExpectNear(Trace(probe, 8, 0.25f), {4.375f, 7.5f, 9.375f, 10, 9.375f, 7.5f, 4.375f, 0});
    EXPECT_EQ(probe.value, 0.0f);
    EXPECT_EQ(probe.stepCompletes, 2);
    EXPECT_EQ(probe.completes, 1);
}

TEST_F(TweenTest, LoopsCarryOvershootAcrossCycles) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // 0 -> 2 linear over 1 s, 0.75 s steps
    };
    // The steps land at 0.75, 1.5, 2.25 and 3 s. At 1.5 s the second cycle is half done, which is
    // 1.0 for Restart and Yoyo alike but 2 + 1 = 3 for Incremental. Three yoyo loops end at the
    // far value 2, four end back at 0, and the step to 4.5 s must stop there.
    const Case cases[] = {
        {LoopType::Restart, 3, {1.5f, 1.0f, 0.5f, 2.0f}},
        {LoopType::Yoyo, 3, {1.5f, 1.0f, 0.5f, 2.0f}},
        {LoopType::Incremental, 3, {1.5f, 3.0f, 4.5f, 6.0f}},
        {LoopType::Yoyo, 4, {1.5f, 1.0f, 0.5f, 2.0f, 0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The Probe of the previous case is gone, so nothing that refers to it may remain in the
        // manager.
        TweenManager::Get().Reset();
        Probe probe;
        probe.To(2.0f, 1.0f)->SetLoops(c.loops, c.type);
        ExpectNear(Trace(probe, static_cast<int>(c.expected.size()), 0.75f), c.expected);
        EXPECT_EQ(probe.completes, 1);
        // The last cycle counts as a step complete as well, in addition to the single OnComplete.
        EXPECT_EQ(probe.stepCompletes, c.loops);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    Probe probe;
    TweenHandle handle = probe.To(1.0f, 1.0f)->SetLoops(-1, LoopType::Yoyo);
    Step(100, 0.25f);
    EXPECT_EQ(probe.stepCompletes, 25);
    EXPECT_EQ(probe.completes, 0);
    EXPECT_TRUE(handle.IsPlaying());
    EXPECT_NEAR(probe.value, 1.0f, 1e-6f);  // 25 half-trips: at the far end
    // A step of decades neither hangs (cycles are skipped, not replayed) nor ends it.
    Step(1.0e9f);
    EXPECT_TRUE(handle.IsActive());
    EXPECT_EQ(probe.completes, 0);
    // Neighbouring floats near 1e9 lie 64 apart, far more than a 1 s cycle, so only the range is
    // checked and not a position within the cycle.
    EXPECT_GE(probe.value, 0.0f);
    EXPECT_LE(probe.value, 1.0f);
}

// ----------------------------------------------------------------------------- values and eases

TEST_F(TweenTest, ValueTypesRelativeAndFrom) {
    Color color = Color::Black();
    Tweens::To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        ->SetEase(Ease::Linear);

    // The scalar part comes first, so this is the identity rotation.
    Quaternion rotation(1, 0, 0, 0);
    Tweens::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, EulerDegrees({0, 90, 0}), 1.0f)
        ->SetEase(Ease::Linear)
        ->SetLoops(2, LoopType::Incremental);

    Vector2 anchored(10, 10);
    Tweens::To([&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2(5, -5), 1.0f)
        ->SetRelative();

    // Starts outside the 2 to 4 range, so a callback that was not called cannot pass for a result.
    float reported = -1;
    Tweens::Value(2.0f, 4.0f, 1.0f, [&](float v) { reported = v; })->SetEase(Ease::Linear);

    Vector3 scale(1, 1, 1);
    // From swaps the roles: the given zero becomes the start and is written at once, and the scale
    // held until then, 1, becomes the end.
    Tweens::To([&] { return scale; }, [&](Vector3 v) { scale = v; }, Vector3(0), 1.0f)
        ->From()
        ->SetDelay(1.0f);
    EXPECT_EQ(scale, Vector3(0));  // shown from creation, through the delay

    Step(0.5f);
    EXPECT_NEAR(color.g, 0.25f, 1e-6f);
    // Black is opaque, so alpha runs from 1 down to the target's 0 and is halfway at 0.5.
    EXPECT_NEAR(color.a, 0.5f, 1e-6f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::length(rotation), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(reported, 3.0f);
    Step(0.5f);
    // Relative adds the given value to the start: (10, 10) + (5, -5).
    EXPECT_EQ(anchored, Vector2(15, 5));
    EXPECT_EQ(scale, Vector3(0));
    Step(1.0f);  // second incremental cycle turns another 90 degrees
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 180.0f, 1e-2f);
    // A half turn about y has y = 1 or y = -1, since q and -q are the same rotation; hence the
    // absolute value.
    EXPECT_NEAR(std::abs(rotation.y), 1.0f, 1e-5f);
    EXPECT_EQ(scale, Vector3(1));
}

TEST_F(TweenTest, CustomCurveShapesTheValueAndDecidesWhereItEnds) {
    Probe punch;
    // The curve returns to 0 at its last key, so the tween must finish at its start value and not
    // be forced to 3. It still counts as completed.
    AnimationCurve upAndBack{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}};
    punch.To(3.0f, 1.0f)->SetEase(upAndBack);
    Probe squared;
    squared.To(4.0f, 1.0f)->SetEase([](float t) { return t * t; });
    Step(0.5f);
    EXPECT_FLOAT_EQ(punch.value, 3.0f);
    EXPECT_FLOAT_EQ(squared.value, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(punch.value, 0.0f);
    EXPECT_EQ(squared.value, 4.0f);
    EXPECT_EQ(punch.completes, 1);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Probe probe;
    // Built without Probe::To, which would set Linear. Linear would show 0.5 at half time, OutQuad
    // shows 1 - 0.5^2 = 0.75.
    Tweens::To([&] { return probe.value; }, [&](float v) { probe.value = v; }, 1.0f, 1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(probe.value, 0.75f);
}

// ------------------------------------------------------------------------------- kill and control

TEST_F(TweenTest, KilledTweenNeverCompletesUnlessKilledWithComplete) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        TweenManager::Get().Reset();
        Probe probe;
        TweenHandle handle = probe.To(1.0f, 1.0f);
        Step(0.5f);
        EXPECT_TRUE(TweenManager::Get().Kill(handle, complete));
        EXPECT_FALSE(handle.IsActive());
        // The first kill has already made the handle stale, so a second one reports false and must
        // not run OnKill again; kills stays at 1 in both cases.
        EXPECT_FALSE(handle.Kill());
        Step(2, 0.5f);
        EXPECT_EQ(probe.value, complete ? 1.0f : 0.5f);
        EXPECT_EQ(probe.completes, complete ? 1 : 0);
        EXPECT_EQ(probe.kills, 1);
    }
}

TEST_F(TweenTest, StaleHandleDoesNotReachTheTweenThatReusedItsSlot) {
    Probe first, second;
    TweenHandle old = first.To(1.0f, 1.0f);
    old.Kill();
    TweenHandle reused = second.To(1.0f, 1.0f);
    // The test proves something only if the slot really is reused: the old handle then names the
    // same slot as a live tween and must still be refused by Kill and Pause.
    ASSERT_EQ(reused.Slot(), old.Slot());  // the pool hands the slot straight back
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old.Kill());
    EXPECT_FALSE(old.Pause());
    EXPECT_TRUE(reused.IsPlaying());
    Step(1.0f);
    EXPECT_EQ(second.completes, 1);
}

TEST_F(TweenTest, KillTargetKillsExactlyItsTweensNestedOnesIncluded) {
    int a = 0, b = 0;
    Probe onA, nestedOnA, onB, inSequence;
    onA.To(1.0f, 1.0f)->SetTarget(&a);
    onB.To(1.0f, 1.0f)->SetTarget(&b);
    Sequence* sequence = Tweens::CreateSequence();
    sequence->Append(nestedOnA.To(1.0f, 0.5f)->SetTarget(&a))->Append(inSequence.To(1.0f, 0.5f));
    // The handle is taken while the sequence is alive. Once it has finished, the raw pointer can
    // no longer be used to ask about it.
    TweenHandle sequenceHandle = sequence;
    Step(0.25f);

    // Counts the free tween and the one inside the sequence. The sequence has no target and stays
    // alive.
    EXPECT_EQ(TweenManager::Get().KillTarget(&a), 2);
    EXPECT_EQ(TweenManager::Get().KillTarget(&a), 0);
    Step(4, 0.25f);
    EXPECT_EQ(onA.completes + nestedOnA.completes, 0);
    EXPECT_EQ(onB.completes, 1);
    EXPECT_EQ(inSequence.completes, 1);  // the sequence skips the killed tween and goes on
    EXPECT_FALSE(sequenceHandle.IsActive());
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

// Enough tweens on enough targets that the pool grows several times; freed slots are reused under
// other targets and one tween changes target. Each kill finds exactly its target's tweens and kills
// them in slot order; a kill started from a kill callback also takes what the outer kill had not
// reached, still in slot order.
TEST_F(TweenTest, KillTargetAmongManyTargetsTakesItsTweensInSlotOrder) {
    constexpr int TARGETS = 40;
    // Only the addresses matter, as target identities; the ints are not read. live mirrors how
    // many tweens each target should have.
    int targets[TARGETS] = {};
    int live[TARGETS] = {};
    float sink = 0;
    std::vector<uint32_t> killedSlots;
    auto make = [&](int target) {
        Tween* t = Tweens::To([&sink] { return sink; }, [&sink](float v) { sink = v; }, 1.0f, 5.0f);
        // The slot is captured at creation so that OnKill can report it later without touching the
        // tween.
        const uint32_t slot = TweenHandle(t).Slot();
        t->SetTarget(&targets[target])->OnKill([&killedSlots, slot] { killedSlots.push_back(slot); });
        ++live[target];
        return t;
    };
    // Checks the returned count, the number of OnKill calls and their order, then sets the
    // expected count to zero so a target can be filled and killed again.
    auto kill = [&](int target) {
        killedSlots.clear();
        EXPECT_EQ(TweenManager::Get().KillTarget(&targets[target]), live[target]) << "target " << target;
        EXPECT_EQ(static_cast<int>(killedSlots.size()), live[target]);
        EXPECT_TRUE(std::is_sorted(killedSlots.begin(), killedSlots.end())) << "target " << target;
        live[target] = 0;
    };
    for (int i = 0; i < 600; ++i)
        make(i % TARGETS);
    // 600 tweens on 40 targets are 15 each, so killing the even targets frees 300 slots scattered
    // through the pool.
    for (int k = 0; k < TARGETS; k += 2)
        kill(k);
    // % binds before |, so the index is forced odd: i = 2 gives 14 | 1 = 15. Slots of the even
    // targets now go to odd ones, so a target's slot order no longer follows the order of
    // creation.
    for (int i = 0; i < 300; ++i)
        make((i * 7) % TARGETS | 1);
    // make has already counted this tween under target 1, so the two lines below move the count to
    // target 0. Target 0 must then yield exactly this one tween, and the other even targets none.
    make(1)->SetTarget(&targets[0]);
    --live[1];
    ++live[0];
    for (int k = 0; k < TARGETS; ++k)
        kill(k);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);

    Tween* outer = make(7);
    const uint32_t outerSlot = TweenHandle(outer).Slot();
    make(5);
    make(7);
    make(5);
    int nested = -1;
    // Replaces the callback set by make, so it has to record its own slot. If both ran, the list
    // would hold five entries and not four.
    outer->OnKill([&] {
        killedSlots.push_back(outerSlot);
        nested = TweenManager::Get().KillTarget(&targets[5]);
    });
    killedSlots.clear();
    // With the four tweens in ascending slots s0 to s3, killing s0 starts the nested kill of s1
    // and s3, which must take the pending s2 on its way. Finishing target 5 first would give s0,
    // s1, s3, s2 and fail the order check. Each call still returns 2, the count of its own target.
    EXPECT_EQ(TweenManager::Get().KillTarget(&targets[7]), 2);
    EXPECT_EQ(nested, 2);
    EXPECT_EQ(killedSlots.size(), 4u);
    EXPECT_TRUE(std::is_sorted(killedSlots.begin(), killedSlots.end()));
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, KillingAndCreatingInsideCallbacksIsSafe) {
    Probe self, victim, late;
    TweenHandle selfHandle;
    int updates = 0;
    // The callback reads selfHandle by reference when it runs, by which time the assignment is
    // done.
    selfHandle = self.To(1.0f, 1.0f)->OnUpdate([&] {
        if (++updates == 2) selfHandle.Kill();
    });
    TweenHandle victimHandle;
    TweenHandle lateHandle;
    Probe killer;
    killer.To(1.0f, 0.25f)->OnComplete([&] {
        // This callback replaces the one from Probe::To, so the count is kept by hand.
        ++killer.completes;
        victimHandle.Kill();
        lateHandle = late.To(2.0f, 1.0f);  // created mid-step: starts on the next frame
    });
    // Steps after the killer and would end in the same step, but is killed first.
    victimHandle = victim.To(1.0f, 0.25f);
    // A nested tween that kills everything, its own sequence and itself included, from its update.
    Probe sweeper;
    Sequence* sequence = Tweens::CreateSequence();
    sequence->Append(sweeper.To(1.0f, 1.0f)->OnUpdate([&] {
        if (sweeper.value >= 0.75f) TweenManager::Get().KillAll();
    }));

    Step(0.25f);
    EXPECT_EQ(killer.completes, 1);
    EXPECT_FALSE(victimHandle.IsActive());
    EXPECT_EQ(late.value, 0.0f);
    Step(0.25f);
    EXPECT_FALSE(selfHandle.IsActive());
    // The value is written before OnUpdate runs, so the second step still shows 0.5 although that
    // update kills the tween.
    EXPECT_EQ(self.value, 0.5f);
    EXPECT_NEAR(late.value, 0.5f, 1e-6f);
    Step(0.25f);  // the sweeper reaches 0.75 and kills all, itself and the late tween with it
    Step(4, 0.25f);
    EXPECT_EQ(self.completes + victim.completes + late.completes + sweeper.completes, 0);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, PauseCompleteAndRestart) {
    Probe probe;
    TweenHandle handle = probe.To(1.0f, 1.0f)->SetAutoKill(false)->SetDelay(0.5f);
    // The 0.5 s delay takes half of this step and leaves 0.5 s of running time.
    Step(1.0f);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
    handle.Pause();
    EXPECT_FALSE(handle.IsPlaying());
    Step(1.0f);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
    handle.Play();
    EXPECT_TRUE(handle.Complete());
    // The tween is still active but already at its end, so there is nothing left to complete and
    // OnComplete must not run twice.
    EXPECT_FALSE(handle.Complete());
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_EQ(probe.completes, 1);
    EXPECT_TRUE(handle.IsActive());  // kept by SetAutoKill(false)
    EXPECT_FALSE(handle.IsPlaying());

    EXPECT_TRUE(handle.Restart());
    EXPECT_EQ(probe.value, 0.0f);  // back at the start value it read the first time
    Step(0.5f);                    // the delay again
    EXPECT_EQ(probe.value, 0.0f);
    Step(1.0f);
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_EQ(probe.completes, 2);
}

// ---------------------------------------------------------------------------------- sequences

TEST_F(TweenTest, SequenceTimesAppendJoinIntervalCallbackAndInsert) {
    Vector2 pos(0, 0);
    std::vector<std::string> events;
    float clock = 0;
    auto log = [&](const char* name) {
        // name is copied, while clock is read when the event fires. The loop below advances clock
        // before stepping, so an event carries the time at the end of its step.
        return [&, name] { events.push_back(name + std::string("@") + std::to_string(clock)); };
    };
    auto x = [&](float end, float seconds) {
        return Tweens::To([&] { return pos.x; }, [&](float v) { pos.x = v; }, end, seconds)
            ->SetEase(Ease::Linear);
    };
    auto y = [&](float end, float seconds) {
        return Tweens::To([&] { return pos.y; }, [&](float v) { pos.y = v; }, end, seconds)
            ->SetEase(Ease::Linear);
    };

    int sideCalls = 0;
    // Resulting layout: a from 0 to 1 s, b joined from 0 to 0.5 s, a gap to 1.5 s, the callback
    // there, then c to 2.5 s. The inserted call fires at 0.25 + 0.25 delay + 0.25 = 0.75 s and
    // does not lengthen the sequence.
    Sequence* sequence = Tweens::CreateSequence();
    sequence->Append(x(1, 1)->OnComplete(log("a")))
        ->Join(y(1, 0.5f)->OnComplete(log("b")))
        ->AppendInterval(0.5f)
        ->AppendCallback(log("callback"))
        ->Append(x(1, 1)->SetRelative()->OnStart(log("c-start")))
        ->Insert(0.25f, Tweens::DelayedCall(0.25f, log("inserted"))->SetDelay(0.25f))
        ->InsertCallback(0, [&] { ++sideCalls; })
        ->OnComplete(log("sequence"));
    EXPECT_FLOAT_EQ(sequence->Duration(), 2.5f);

    for (int i = 0; i < 12; ++i) {
        clock += 0.25f;
        Step(0.25f);
        // Quarter seconds add up exactly in float, so comparing clock with == is reliable here.
        if (clock == 0.5f) {
            EXPECT_FLOAT_EQ(pos.x, 0.5f);  // driven by the sequence only, not also by the manager
        }
        // This falls in the gap, after a has ended. c starts from 5, shows 5.5 half way and ends
        // at 6; a start read while building would have led to 1.
        if (clock == 1.25f) pos.x = 5;  // moved by someone else before c starts
        if (clock == 2.0f) {
            EXPECT_FLOAT_EQ(pos.x, 5.5f);  // c read its start when reached
        }
    }
    // The callback and c share 1.5 s, and the one appended first must fire first.
    EXPECT_EQ(events,
              (std::vector<std::string>{"b@0.500000", "inserted@0.750000", "a@1.000000", "callback@1.500000",
                                        "c-start@1.500000", "sequence@2.500000"}));
    EXPECT_EQ(pos, Vector2(6, 1));
    EXPECT_EQ(sideCalls, 1);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(TweenTest, SequenceLoopsRewindOrPlayBack) {
    struct Case {
        LoopType type;
        // After each 0.5 s step, of a then b: a 0 -> 1 in 1 s, a callback, b 0 -> 1 in 1 s.
        std::vector<float> a, b;
        int childCompletes;  // a tween played backwards by a yoyo does not complete again
    };
    // In the Restart case b completes at 2 s although the sample there already shows it rewound to
    // 0, so both children complete twice, 4 in all. After the last pass nothing is rewound and
    // both stay at 1.
    const Case cases[] = {
        // At exactly 2 s the second pass has begun: both are rewound, b before it is reached again.
        {LoopType::Restart, {0.5f, 1, 1, 0, 0.5f, 1, 1, 1}, {0, 0, 0.5f, 0, 0, 0, 0.5f, 1}, 4},
        {LoopType::Yoyo, {0.5f, 1, 1, 1, 1, 1, 0.5f, 0}, {0, 0, 0.5f, 1, 0.5f, 0, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TweenManager::Get().Reset();
        Probe a, b;
        int callbacks = 0, completes = 0;
        Tweens::CreateSequence()
            ->Append(a.To(1.0f, 1.0f))
            ->AppendCallback([&] { ++callbacks; })
            ->Append(b.To(1.0f, 1.0f))
            ->SetLoops(2, c.type)
            ->OnComplete([&] { ++completes; });
        std::vector<float> seenA, seenB;
        for (int i = 0; i < 8; ++i) {
            Step(0.5f);
            seenA.push_back(a.value);
            seenB.push_back(b.value);
        }
        ExpectNear(seenA, c.a);
        ExpectNear(seenB, c.b);
        // Runs past the 4 s end to show that a finished sequence fires nothing more.
        Step(2, 0.5f);
        EXPECT_EQ(callbacks, 2);  // once per pass, forwards or backwards
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(a.completes + b.completes, c.childCompletes);
        EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
    }
}

TEST_F(TweenTest, KilledSequenceTakesItsTweensWithItAndNeverCompletes) {
    Probe first, second;
    int completes = 0;
    TweenHandle sequence = Tweens::CreateSequence()
                               ->Append(first.To(1.0f, 1.0f))
                               ->Append(second.To(1.0f, 1.0f))
                               ->OnComplete([&] { ++completes; });
    Step(0.5f);
    sequence.Kill();
    Step(4, 0.5f);
    EXPECT_FLOAT_EQ(first.value, 0.5f);
    EXPECT_EQ(second.value, 0.0f);
    // The second tween had not started, yet it belongs to the sequence and gets its OnKill too.
    EXPECT_EQ(first.kills + second.kills, 2);
    EXPECT_EQ(completes + first.completes + second.completes, 0);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

}  // namespace
