#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_handle.h"

namespace engine {

// Owns and steps every tween. The engine loop calls Step once per frame; everything else goes
// through handles. Tween objects are pooled: a killed tween's slot is reused with a new generation,
// and stepping allocates nothing once the pool has grown to the number of live tweens.
//
// Killing and creating tweens from inside any tween callback is safe: a killed tween stops at once
// and its storage is only recycled after the outermost step or call returns; a tween created during
// a step is first stepped on the next frame.
class TweenManager {
public:
    static TweenManager& Get();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Advances every free-running tween by the scaled or the unscaled delta, per its SetUpdate.
    void Step(float scaledDeltaTime, float unscaledDeltaTime);

    // Drops every tween without running any callback (tests start from here). Not from a callback.
    void Reset();
    // Grows the pool ahead of time.
    void Reserve(int tweens, int sequences = 0);

    // Blank pooled objects, already live; Tweens::To and Tweens::CreateSequence set them up.
    Tween* CreateTween();
    Sequence* CreateSequence();

    // The live tween or sequence behind a handle, or null. For reading its state; do not keep it.
    TweenBase* Find(TweenHandle handle) const;
    bool IsActive(TweenHandle handle) const { return Find(handle) != nullptr; }
    // Active, not paused, not yet complete (a nested tween: while its sequence plays).
    bool IsPlaying(TweenHandle handle) const;

    // The tween goes away without completing; with complete = true it first jumps to its end and
    // runs OnComplete. Works on tweens nested in a sequence too (the sequence then skips them);
    // killing a sequence kills what is in it. False when the handle is not active.
    bool Kill(TweenHandle handle, bool complete = false);
    // Every tween (nested or not) with that target; returns how many.
    int KillTarget(const void* target, bool complete = false);
    // Every free-running tween and sequence (and with them what they hold); returns how many.
    int KillAll(bool complete = false);

    // Jumps to the end (of the current cycle when endless), runs OnComplete and, with auto-kill,
    // kills. False when not active, already complete, or nested in a sequence.
    bool Complete(TweenHandle handle);
    // The following return false when the handle is not active or the tween is nested.
    bool Pause(TweenHandle handle);
    bool Play(TweenHandle handle);
    // Back to the start value and through the delay again; also revives a completed tween kept with
    // SetAutoKill(false).
    bool Restart(TweenHandle handle);

    // Tweens and sequences alive, nested ones included.
    int ActiveCount() const { return liveCount; }

private:
    friend class Sequence;
    friend class TweenBase;
    TweenManager() = default;

    // Tweens filed by target in chained buckets, so that KillTarget (asked for every destroyed
    // component and every pooled person put back) looks only at the tweens of its bucket.
    void FileTarget(TweenBase& tween);
    void UnfileTarget(TweenBase& tween);
    uint32_t& BucketOf(const void* target);
    void GrowBuckets();

    struct ActiveEntry {
        TweenBase* tween;
        uint32_t generation;
    };

    // Counts callback dispatch depth; storage of killed tweens is recycled when the outermost ends.
    class DispatchScope {
    public:
        explicit DispatchScope(TweenManager& manager) : manager(manager) { ++manager.dispatchDepth; }
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        TweenManager& manager;
    };

    template <class T>
    T* Acquire(std::vector<uint32_t>& freeSlots);
    TweenBase* FindTopLevel(TweenHandle handle) const;
    void KillInternal(TweenBase* tween);
    // Kills the tweens marked for a kill (chosen first, so callbacks cannot change the set).
    void KillMarked(bool complete);
    void Mark(TweenBase& tween);
    void FlushReleases();
    void CompactActive();

    std::vector<std::unique_ptr<TweenBase>> slots;
    std::vector<uint32_t> freeTweens;
    std::vector<uint32_t> freeSequences;
    std::vector<ActiveEntry> active;  // free-running tweens in creation order; stale entries skipped
    std::vector<uint32_t> pendingRelease;
    std::vector<uint32_t> targetBuckets;  // first slot of each bucket's chain, or NO_SLOT
    int targetBucketBits = 0;
    // Marked tweens by slot, smallest first (a heap): a kill pass takes them in slot order.
    std::vector<uint32_t> markedSlots;
    int dispatchDepth = 0;
    int liveCount = 0;
    bool activeDirty = false;
};

}  // namespace engine
