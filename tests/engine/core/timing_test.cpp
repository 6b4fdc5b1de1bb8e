/*
 * Checks how frame time turns into fixed steps and how coroutines advance, stop and reuse their
 * memory. The tests put a behaviour into a harness world, step it by frames or seconds, and read
 * counters or traces that the behaviour fills. The coroutine tests rely on one rule throughout:
 * the first stretch of a routine runs inside StartCoroutine, and the later ones run in the frames
 * that follow.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "tests/support/harness.h"
#include "tests/support/harness_allocations.h"

using namespace engine;

namespace {

class FixedCounter : public Behaviour {
public:
    int fixedSteps = 0;
    void FixedUpdate() override { ++fixedSteps; }
};

struct StepCase {
    double frameTime;
    float timeScale;
    int frames;
    int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, PerFrameTimesAndScales) {
    testing_support::Harness h;
    auto& c = CreateGameObject("c").AddComponent<FixedCounter>();
    Time::SetTimeScale(GetParam().timeScale);
    h.Frames(GetParam().frames, GetParam().frameTime);
    EXPECT_EQ(c.fixedSteps, GetParam().expectedSteps);
}

// The expected counts follow from a fixed step of 0.02 s of scaled time. 120 frames of 1/60 s at
// half speed make 1 s, hence 50 steps. In the last case a frame of 1/3 s holds 16 whole steps, and
// three such frames give 48.
INSTANTIATE_TEST_SUITE_P(Core, FixedSteps,
                         ::testing::Values(StepCase{0.02, 1, 50, 50},      // one step per frame
                                           StepCase{1.0 / 60, 1, 60, 50},  // 1 s at 60 fps
                                           StepCase{0.01, 1, 100, 50},     // every other frame
                                           StepCase{0.1, 1, 10, 50},       // five per frame
                                           StepCase{1.0 / 60, 0.5f, 120, 50},
                                           StepCase{1.0 / 60, 0, 120, 0},  // frozen
                                           StepCase{1.0, 1, 3, 48}));      // a long frame is capped at 1/3 s

class Waiter : public Behaviour {
public:
    bool scaledDone = false, realDone = false;
    int frames = 0;
    Coroutine Scaled() {
        co_await WaitForSeconds{2};
        scaledDone = true;
    }
    Coroutine Real() {
        co_await WaitForSecondsRealtime{2};
        realDone = true;
    }
    Coroutine FrameCounter() {
        while (true) {
            // Counted before the wait, so a started routine stands at 1 before any frame has run.
            ++frames;
            co_await NextFrame{};
        }
    }
};

TEST(Coroutines, RealTimeWaitEndsAtTimeScaleZeroWhileScaledWaitDoesNot) {
    testing_support::Harness h;
    auto& w = CreateGameObject("w").AddComponent<Waiter>();
    Time::SetTimeScale(0);
    w.StartCoroutine(w.Scaled());
    w.StartCoroutine(w.Real());
    // Stops 0.1 s short of the two-second wait, and the next step goes 0.1 s past it. The scaled
    // wait has made no progress by then, so it needs its full two seconds once the scale is back
    // at 1.
    h.Seconds(1.9);
    EXPECT_FALSE(w.realDone);
    h.Seconds(0.2);
    EXPECT_TRUE(w.realDone);
    EXPECT_FALSE(w.scaledDone);
    Time::SetTimeScale(1);
    h.Seconds(2.1);
    EXPECT_TRUE(w.scaledDone);
}

TEST(Coroutines, FirstStepRunsInsideStartAndDeactivationStopsThem) {
    testing_support::Harness h;
    auto& w = CreateGameObject("w").AddComponent<Waiter>();
    auto handle = w.StartCoroutine(w.FrameCounter());
    EXPECT_EQ(w.frames, 1);
    h.Frames(3);
    EXPECT_EQ(w.frames, 4);
    w.SetEnabled(false);  // switching the behaviour off keeps its coroutines
    h.Frames(1);
    EXPECT_EQ(w.frames, 5);
    w.gameObject().SetActive(false);
    h.Frames(2);
    EXPECT_EQ(w.frames, 5);
    EXPECT_FALSE(h.world.Coroutines().IsRunning(handle));
    // Deactivation ended the routine instead of pausing it, so activating the object again doesn't
    // bring it back and the count stays at 5.
    w.gameObject().SetActive(true);
    h.Frames(2);
    EXPECT_EQ(w.frames, 5);
    EXPECT_EQ(h.world.Coroutines().RunningCount(), 0u);
}

class Nested : public Behaviour {
public:
    std::vector<int> trace;
    CoroutineHandle self;
    Coroutine Inner() {
        trace.push_back(2);
        co_await NextFrame{};
        trace.push_back(3);
    }
    Coroutine Outer() {
        trace.push_back(1);
        // The inner routine starts within the same call, so the trace already reads 1, 2 when
        // StartCoroutine returns. Outer goes on to 4 only after Inner has finished.
        co_await Inner();
        trace.push_back(4);
        StopAllCoroutines();  // stopping itself from inside is safe
        co_await NextFrame{};
        // A marker that must not show up in the trace: the routine has been stopped and isn't
        // resumed from the wait above.
        trace.push_back(99);
    }
};

TEST(Coroutines, NestedCoroutineAndSelfStop) {
    testing_support::Harness h;
    auto& n = CreateGameObject("n").AddComponent<Nested>();
    n.StartCoroutine(n.Outer());
    EXPECT_EQ(n.trace, (std::vector<int>{1, 2}));
    h.Frames(3);
    EXPECT_EQ(n.trace, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(h.world.Coroutines().RunningCount(), 0u);
}

TEST(Coroutines, DestroyedOwnerStopsAndInvokeRepeats) {
    testing_support::Harness h;
    auto& w = CreateGameObject("w").AddComponent<Waiter>();
    int invoked = 0;
    w.InvokeRepeating([&invoked]() { ++invoked; }, 0.5f, 0.25f);
    w.StartCoroutine(w.FrameCounter());
    // Slightly more than 1 s, so that rounding in the summed frame times can't push the third call
    // out of the range.
    h.Seconds(1.01);
    EXPECT_EQ(invoked, 3);  // at 0.5, 0.75, 1.0
    Destroy(w.gameObject());
    h.Frames(5);
    EXPECT_EQ(invoked, 3);
    EXPECT_EQ(h.world.Coroutines().RunningCount(), 0u);
}

}  // namespace

namespace {
// A short-lived coroutine of the kind started for every landing person.
class Bobber : public Behaviour {
public:
    int done = 0;
    Coroutine Bob() {
        co_await NextFrame{};
        co_await NextFrame{};
        ++done;
    }
    Coroutine Nest() {
        co_await Bob();
        ++done;
    }
};
}  // namespace

TEST(Coroutines, StartedOverAndOverTheyAllocateNothingOnceWarm) {
    testing_support::Harness h;
    auto& b = CreateGameObject("b").AddComponent<Bobber>();
    auto wave = [&] {
        for (int i = 0; i < 20; ++i) {
            b.StartCoroutine(b.Bob());
            b.StartCoroutine(b.Nest());
        }
        // Enough frames for both kinds of routine to finish, so the next wave finds their memory
        // free for reuse.
        h.Frames(4);
    };
    for (int i = 0; i < 3; ++i)
        wave();  // the frames' free lists and the scheduler's lists reach their sizes
    testing_support::AllocationCounter counter;
    wave();
    wave();
    EXPECT_EQ(counter.Count(), 0);
    // Bob adds 1 and Nest adds 2, its own and that of the Bob it awaits. With 20 pairs in each of
    // 5 waves, three of them for warming up, that makes 300.
    EXPECT_EQ(b.done, 5 * 20 * 3);
}

namespace {
class Logger : public Behaviour {
public:
    // Must be set before a Tick is started, as the first push happens inside StartCoroutine.
    std::vector<int>* log = nullptr;
    Coroutine Tick(int id) {
        for (;;) {
            log->push_back(id);
            co_await NextFrame{};
        }
    }
};

// Coroutines resume in the order of their records: room reserved ahead must be handed
// out as records made on demand would be, after the free ones, or a reserve would
// change which of two routines goes first.
std::vector<int> ResumeOrder(bool reserve) {
    testing_support::Harness h;
    std::vector<int> log;
    auto& l = CreateGameObject("l").AddComponent<Logger>();
    l.log = &log;
    std::vector<CoroutineHandle> started;
    for (int id = 0; id < 4; ++id)
        started.push_back(l.StartCoroutine(l.Tick(id)));
    h.Frames(1);
    // Leaves two free records between live ones. Of the five routines started below, two can take
    // those and three need further room, so both sources are used.
    l.StopCoroutine(started[2]);
    l.StopCoroutine(started[0]);
    if (reserve) h.world.Coroutines().Reserve(8);
    for (int id = 4; id < 9; ++id)
        l.StartCoroutine(l.Tick(id));
    h.Frames(2);
    return log;
}
}  // namespace

TEST(Coroutines, ReservedRoomKeepsTheOrderTheyResumeIn) {
    const std::vector<int> plain = ResumeOrder(false);
    EXPECT_EQ(ResumeOrder(true), plain);
    // Keeps the comparison from passing on two logs that are equal because hardly anything ran.
    ASSERT_GE(plain.size(), 9u);
}
