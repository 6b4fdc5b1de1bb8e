/*
 * Checks a timer that waits a number of real seconds and then calls its callback once. Each test
 * starts a wait, steps frames through the harness and reads a counter raised by the callback. The
 * callbacks hold references to the test's locals, so those must live as long as frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "frame/interval_timer.h"
#include "tests/support/harness.h"

namespace {

class Timer : public ::testing::Test {
protected:
    testing_support::Harness h;
    IntervalTimer& timer = engine::CreateGameObject("t").AddComponent<IntervalTimer>();
};

TEST_F(Timer, SecondStartLogsAndOnlyReplacesTheCallback) {
    int a = 0, b = 0;
    timer.StartTimer(2, [&] { ++a; });
    h.Seconds(1);
    timer.StartTimer(5, [&] { ++b; });
    EXPECT_TRUE(h.log.Contains("Timer Already Running"));
    // At 1 s into the first 2 s wait, 1.05 s more ends it; the 5 s of the second call are ignored.
    h.Seconds(1.05);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    h.Seconds(5);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(timer.IsTimerDone());
}

TEST_F(Timer, ZeroWaitsAFrameAndARestartFromTheCallbackRuns) {
    int calls = 0;
    std::function<void()> again = [&] {
        if (++calls < 3) timer.StartTimer(0.5f, again);
    };
    timer.StartTimer(0, again);
    EXPECT_EQ(calls, 0);  // never inside StartTimer
    h.Frames(1);
    EXPECT_EQ(calls, 1);
    // Two more waits of 0.5 s fit into 1.1 s, and the third call starts no further one.
    h.Seconds(1.1);
    EXPECT_EQ(calls, 3);
}

TEST_F(Timer, RealTimeAtTimeScaleZeroAndResetDropsTheCallback) {
    int calls = 0;
    engine::Time::SetTimeScale(0);
    timer.StartTimer(1, [&] { ++calls; });
    h.Seconds(1.05);
    EXPECT_EQ(calls, 1);
    timer.StartTimer(1, [&] { calls += 10; });
    timer.ResetTimer();
    h.Seconds(2);
    EXPECT_EQ(calls, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(Timer, DeactivatedMidWaitStartsFreshLater) {
    int calls = 0;
    timer.StartTimer(1, [&] { ++calls; });
    h.Seconds(0.5);
    timer.gameObject().SetActive(false);
    h.Seconds(1);
    timer.gameObject().SetActive(true);
    timer.StartTimer(1, [&] { calls += 10; });
    EXPECT_FALSE(h.log.Contains("Timer Already Running"));
    h.Seconds(1.05);
    EXPECT_EQ(calls, 10);
}

}  // namespace
