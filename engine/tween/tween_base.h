#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

// How a tween with more than one loop goes on after each cycle.
enum class LoopType : uint8_t {
    Restart,      // jumps back to the start value
    Yoyo,         // plays the cycle backwards; every half-way trip counts as one loop
    Incremental,  // each cycle starts where the last one ended and moves by the same amount
};

enum class TweenKind : uint8_t { Tweener, Sequence };

class Sequence;

// What tweens and sequences share: timing (delay, duration, loops), time source, target, callbacks,
// and the stepping that carries overshoot from one cycle into the next. Objects are pooled by the
// TweenManager and reused, so a Tween* is only good for the statement that built it; keep a
// TweenHandle instead.
class TweenBase {
public:
    virtual ~TweenBase() = default;
    TweenBase(const TweenBase&) = delete;
    TweenBase& operator=(const TweenBase&) = delete;

    TweenKind Kind() const { return kind; }
    // One cycle, or all loops (infinity for endless ones).
    float Duration(bool includeLoops = false) const;
    float Delay() const { return delay; }
    int Loops() const { return loops; }
    LoopType GetLoopType() const { return loopType; }
    bool IsIndependentOfTimeScale() const { return unscaled; }
    const void* Target() const { return target; }
    bool IsAutoKill() const { return autoKill; }
    int CompletedLoops() const { return completedLoops; }
    // Seconds played past the delay, within the current cycle or over all loops.
    float Elapsed(bool includeLoops = false) const;
    bool HasStarted() const { return started; }
    bool IsComplete() const { return complete; }
    bool IsNested() const { return parent != nullptr; }

protected:
    explicit TweenBase(TweenKind kind) : kind(kind) {}

    void SetDelayValue(float seconds) { delay = seconds > 0 ? seconds : 0; }
    // Out of line: the manager files each tween under its target for KillTarget.
    void SetTargetValue(const void* tweenTarget);

    // Once, when the tween starts after its delay (tweens read their start value here).
    virtual void Startup() {}
    // Shows the state cyclePosition seconds into cycle `loop` (counted from 0).
    virtual void Render(int loop, float cyclePosition) = 0;
    // Back to the start of the first cycle without callbacks; start values are kept.
    virtual void Rewind();
    // Forgets settings, callbacks and state, ready to be handed out again by the pool.
    virtual void Clear();

    // Laid out for the step: what every step reads comes first and shares cache lines; callbacks
    // other than OnUpdate live out of line (allocated once per pool slot, not per tween).
    float duration = 0;
    float cyclePosition = 0;
    int completedLoops = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    bool started = false;  // start values captured
    bool complete = false;
    bool killed = false;
    bool autoKill = true;
    std::function<void()> onUpdate;

    struct Callbacks {
        std::function<void()> onStart;
        std::function<void()> onStepComplete;
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };
    Callbacks& Rare() { return *rare; }

private:
    friend class TweenManager;
    friend class TweenHandle;
    friend class Sequence;

    // Steps a free-running tween; true when this step completed it.
    bool Advance(float deltaTime);
    // Places a tween driven by a sequence at `position` seconds (0..all loops). Moving forward fires
    // callbacks as Advance would; moving back is silent.
    void GotoPosition(float position);
    // Jumps to the end of the last loop (of the current cycle when endless) and completes.
    void Finish();
    void Begin();
    // Runs a callback; false if the tween was killed by it.
    bool Fire(const std::function<void()>& callback);

    TweenKind kind;
    bool inUse = false;
    bool paused = false;
    bool delayDone = false;
    bool marked = false;  // picked by a kill-by-target pass
    uint32_t slot = 0;
    uint32_t generation = 1;
    float delay = 0;
    float delayElapsed = 0;
    Sequence* parent = nullptr;
    const void* target = nullptr;
    // The manager's chain of tweens whose target falls in the same bucket (slots; NO_SLOT ends it).
    static constexpr uint32_t NO_SLOT = 0xffffffffu;
    uint32_t targetNext = NO_SLOT, targetPrev = NO_SLOT;
    bool targetFiled = false;
    std::unique_ptr<Callbacks> rare = std::make_unique<Callbacks>();
};

// The fluent settings, returning the concrete type so a chain keeps its Tween- or Sequence-only
// methods. Settings are read when the tween starts; changing them later has no defined effect.
template <class Self>
class TweenSettings : public TweenBase {
public:
    Self* SetDelay(float seconds) {
        SetDelayValue(seconds);
        return This();
    }
    // count -1 = endless; 0 counts as 1.
    Self* SetLoops(int count, LoopType type = LoopType::Restart) {
        loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        loopType = type;
        return This();
    }
    // true: driven by unscaled (real) time, so it runs on while the game's timeScale is 0.
    Self* SetUpdate(bool independentOfTimeScale) {
        unscaled = independentOfTimeScale;
        return This();
    }
    // Any pointer that identifies what the tween animates, for TweenManager::KillTarget.
    Self* SetTarget(const void* tweenTarget) {
        SetTargetValue(tweenTarget);
        return This();
    }
    // false keeps a completed tween (and its handle) alive until killed, so it can be restarted.
    Self* SetAutoKill(bool kill = true) {
        autoKill = kill;
        return This();
    }
    Self* OnStart(std::function<void()> callback) {
        Rare().onStart = std::move(callback);
        return This();
    }
    // After every step that moved the tween (not during its delay).
    Self* OnUpdate(std::function<void()> callback) {
        onUpdate = std::move(callback);
        return This();
    }
    // After every finished loop, the last one included.
    Self* OnStepComplete(std::function<void()> callback) {
        Rare().onStepComplete = std::move(callback);
        return This();
    }
    // Once, after the last loop; never for a killed tween (unless killed with complete = true).
    Self* OnComplete(std::function<void()> callback) {
        Rare().onComplete = std::move(callback);
        return This();
    }
    // When the tween goes away for any reason, completion with auto-kill included.
    Self* OnKill(std::function<void()> callback) {
        Rare().onKill = std::move(callback);
        return This();
    }

protected:
    using TweenBase::TweenBase;

private:
    Self* This() { return static_cast<Self*>(this); }
};

}  // namespace engine
