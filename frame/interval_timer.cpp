/*
 * Runs one real-time wait at a time and then calls the stored callback.
 */
#include "frame/interval_timer.h"

#include "engine/core/log.h"

void IntervalTimer::StartTimer(float time_, std::function<void()> callback_) {
    // Stored even when a wait is already running: that wait keeps its length but ends with the new
    // callback.
    time = time_;
    callback = std::move(callback_);
    if (timerStarted) {
        engine::Log::Info("Timer Already Running");
        return;
    }
    StartCoroutine(Timer());
}

void IntervalTimer::ResetTimer() {
    timerStarted = false;
    StopAllCoroutines();
}

void IntervalTimer::OnDisable() {
    if (timerStarted) {
        timerStarted = false;
        StopAllCoroutines();
    }
}

engine::Coroutine IntervalTimer::Timer() {
    timerStarted = true;
    timerDone = false;
    co_await engine::WaitForSecondsRealtime{time};
    // Cleared before the callback runs, so that a restart from inside it is accepted.
    timerStarted = false;
    timerDone = true;
    if (callback) {
        // The callback may start this timer again, which replaces `callback`.
        auto cb = callback;
        cb();
    }
}
