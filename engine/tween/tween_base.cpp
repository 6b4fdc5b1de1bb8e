/*
 * Turns elapsed time into a loop number and a position within that loop, which the virtual Render
 * then shows. Advance does this for a tween that runs on its own time, GotoPosition for one placed
 * by a sequence; both run Begin before the first Render and complete through Finish. Render and
 * the callbacks can run user code that kills the tween, so killed is tested again before the work
 * goes on.
 */
#include "engine/tween/tween_base.h"

#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr double LOOP_COUNT_WRAP = 1 << 30;
}

float TweenBase::Duration(bool includeLoops) const {
    if (!includeLoops) return duration;
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(loops);
}

float TweenBase::Elapsed(bool includeLoops) const {
    // Finish leaves completedLoops past the last loop and cyclePosition at duration, so the sum
    // below would count one cycle twice: with duration 2 and 3 loops it would give 8, not 6.
    if (complete) return Duration(includeLoops);
    if (!includeLoops) return cyclePosition;
    return duration * static_cast<float>(completedLoops) + cyclePosition;
}

void TweenBase::Rewind() {
    completedLoops = 0;
    cyclePosition = 0;
    complete = false;
    if (started) Render(0, 0);
}

void TweenBase::SetTargetValue(const void* tweenTarget) {
    if (tweenTarget == target) return;
    TweenManager& manager = TweenManager::Get();
    // Must come before target changes, since UnfileTarget finds the bucket through the old
    // pointer.
    manager.UnfileTarget(*this);
    target = tweenTarget;
    manager.FileTarget(*this);
}

void TweenBase::Clear() {
    duration = 0;
    delay = 0;
    loops = 1;
    loopType = LoopType::Restart;
    unscaled = false;
    autoKill = true;
    TweenManager::Get().UnfileTarget(*this);
    target = nullptr;
    onUpdate = nullptr;
    rare->onStart = nullptr;
    rare->onStepComplete = nullptr;
    rare->onComplete = nullptr;
    rare->onKill = nullptr;
    started = false;
    complete = false;
    completedLoops = 0;
    cyclePosition = 0;
    paused = false;
    delayDone = false;
    marked = false;
    delayElapsed = 0;
    parent = nullptr;
}

bool TweenBase::Fire(const std::function<void()>& callback) {
    if (callback) callback();
    return !killed;
}

void TweenBase::Begin() {
    started = true;
    Startup();
    Fire(rare->onStart);
}

bool TweenBase::Advance(float deltaTime) {
    if (complete || killed) return false;
    if (!delayDone) {
        delayElapsed += deltaTime;
        if (delayElapsed < delay) return false;
        // The part of this step that lies past the delay is played now, not lost.
        deltaTime = delayElapsed - delay;
        delayDone = true;
    }
    if (!started) {
        Begin();
        if (killed) return false;
    }

    if (duration <= 0) {
        if (loops >= 0) {
            Finish();
            // A restart from a callback inside Finish clears complete, and the manager must not
            // auto-kill the tween then, so the flag is returned rather than true.
            return complete;
        }
        // An endless tween with no length: one cycle per step, never a busy loop.
        Render(completedLoops, 0);
        if (killed) return false;
        ++completedLoops;
        Fire(onUpdate) && Fire(rare->onStepComplete);
        return false;
    }

    cyclePosition += deltaTime;
    if (loops < 0 && cyclePosition >= 2 * duration) {
        // A huge step (a long pause in real time) skips whole cycles instead of replaying them one by
        // one, which could take long or, once the float stops changing by `duration`, never end.
        // One crossing is left for the loop below. The count wraps at an even number, keeping the
        // yoyo direction.
        double skipped = std::floor(static_cast<double>(cyclePosition) / duration) - 1;
        // With duration 1 and cyclePosition 5.25, 4 cycles are skipped and 1.25 is left; the loop
        // below then plays one crossing and stops at 0.25.
        completedLoops = static_cast<int>(std::fmod(completedLoops + skipped, LOOP_COUNT_WRAP));
        cyclePosition = static_cast<float>(cyclePosition - skipped * duration);
    }
    while (cyclePosition >= duration) {
        if (loops >= 0 && completedLoops + 1 >= loops) {
            Finish();
            return complete;
        }
        cyclePosition -= duration;
        // Shows the exact end of the cycle before the remainder goes into the next one, even when
        // the step overshoots it.
        Render(completedLoops, duration);
        if (killed) return false;
        ++completedLoops;
        if (!Fire(rare->onStepComplete)) return false;
    }
    Render(completedLoops, cyclePosition);
    if (killed) return false;
    Fire(onUpdate);
    return false;
}

void TweenBase::Finish() {
    if (complete || killed) return;
    delayDone = true;
    if (!started) {
        Begin();
        if (killed) return;
    }
    // A finite tween goes straight to its last loop, so the loops in between get neither a Render
    // nor onStepComplete.
    int last = loops < 0 ? completedLoops : loops - 1;
    completedLoops = last;
    cyclePosition = duration;
    Render(last, duration);
    if (killed) return;
    // Set ahead of the callbacks, so they see a completed tween and a restart from one of them is
    // not overwritten.
    complete = true;
    completedLoops = last + 1;
    Fire(onUpdate) && Fire(rare->onStepComplete) && Fire(rare->onComplete);
}

void TweenBase::GotoPosition(float position) {
    if (killed) return;
    delayDone = true;
    if (!started) {
        Begin();
        if (killed) return;
    }
    int total = loops < 1 ? 1 : loops;
    bool toEnd = position >= duration * static_cast<float>(total);
    int loop = total - 1;
    float cycle = duration;
    if (!toEnd) {
        // With duration 2 and 3 loops, position 5 gives loop 2 and cycle 1. The min keeps the loop
        // in range if the division rounds up.
        loop = duration > 0 ? std::min(static_cast<int>(position / duration), total - 1) : 0;
        cycle = std::clamp(position - duration * static_cast<float>(loop), 0.0f, duration);
    }

    bool forward;
    if (complete) {
        if (toEnd) return;
        // Lets onComplete fire again when the sequence next moves forward to the end.
        complete = false;
        forward = false;
    } else {
        forward = loop > completedLoops || (loop == completedLoops && cycle >= cyclePosition);
    }

    if (!forward) {
        completedLoops = loop;
        cyclePosition = cycle;
        Render(loop, cycle);
        return;
    }
    while (completedLoops < loop) {
        Render(completedLoops, duration);
        if (killed) return;
        ++completedLoops;
        if (!Fire(rare->onStepComplete)) return;
    }
    if (toEnd) {
        Finish();
        return;
    }
    cyclePosition = cycle;
    Render(loop, cycle);
    if (killed) return;
    Fire(onUpdate);
}

}  // namespace engine
