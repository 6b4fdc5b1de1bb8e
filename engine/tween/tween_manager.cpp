/*
 * Owns the pool of tweens and sequences, steps the active ones and kills them by handle, by target
 * or all at once. A kill marks the tween, raises its generation and queues its slot; the slot is
 * cleared and made free again once the outermost DispatchScope closes, so callbacks can kill or
 * create tweens while a list is being walked. Handles and active entries that hold the old
 * generation are ignored from then on. Targets are looked up through hash buckets that chain slots
 * together and grow with the pool.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
TweenManager& TweenManager::Get() {
    static TweenManager instance;
    return instance;
}

TweenManager::DispatchScope::~DispatchScope() {
    // An inner scope just counts down, because an outer Step or Kill may still be using the tween
    // or running its callback.
    if (--manager.dispatchDepth == 0) manager.FlushReleases();
}

template <class T>
T* TweenManager::Acquire(std::vector<uint32_t>& freeSlots) {
    T* tween;
    if (!freeSlots.empty()) {
        tween = static_cast<T*>(slots[freeSlots.back()].get());
        freeSlots.pop_back();
    } else {
        tween = new T();
        tween->slot = static_cast<uint32_t>(slots.size());
        slots.emplace_back(tween);
        // Kills and releases push into these; sized with the pool so they never grow mid-frame.
        size_t capacity = slots.capacity();
        pendingRelease.reserve(capacity);
        freeTweens.reserve(capacity);
        freeSequences.reserve(capacity);
        markedSlots.reserve(capacity);
        if (slots.size() * 2 > targetBuckets.size()) GrowBuckets();
    }
    tween->Clear();
    tween->inUse = true;
    tween->killed = false;
    // The generation is stored with the pointer, so an entry left over from an earlier use of the
    // same slot can be told from this one.
    active.push_back({tween, tween->generation});
    ++liveCount;
    return tween;
}

Tween* TweenManager::CreateTween() {
    return Acquire<Tween>(freeTweens);
}

Sequence* TweenManager::CreateSequence() {
    return Acquire<Sequence>(freeSequences);
}

void TweenManager::Reserve(int tweens, int sequences) {
    std::vector<TweenBase*> taken;
    taken.reserve(static_cast<size_t>(std::max(tweens, 0) + std::max(sequences, 0)));
    for (int i = static_cast<int>(freeTweens.size()); i < tweens; ++i)
        taken.push_back(CreateTween());
    for (int i = static_cast<int>(freeSequences.size()); i < sequences; ++i)
        taken.push_back(CreateSequence());
    DispatchScope scope(*this);
    for (TweenBase* tween : taken)
        KillInternal(tween);
    active.reserve(active.size() + taken.size());
}

TweenBase* TweenManager::Find(TweenHandle handle) const {
    if (handle.Slot() >= slots.size()) return nullptr;
    TweenBase* tween = slots[handle.Slot()].get();
    // The generation alone is not enough: a handle built from a tween that was already killed
    // carries the raised number, so inUse and killed are tested too.
    if (!tween->inUse || tween->killed || tween->generation != handle.Generation()) return nullptr;
    return tween;
}

TweenBase* TweenManager::FindTopLevel(TweenHandle handle) const {
    TweenBase* tween = Find(handle);
    // A nested tween is driven by its sequence, so Complete, Pause, Play and Restart refuse it;
    // Kill goes through Find and accepts it.
    return tween && !tween->IsNested() ? tween : nullptr;
}

void TweenManager::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    DispatchScope scope(*this);
    // Tweens created by callbacks during this step are appended past `count` and wait a frame.
    size_t count = active.size();
    for (size_t i = 0; i < count; ++i) {
        // Copied, not referenced: a callback that creates a tween appends to active and may move
        // its storage.
        ActiveEntry entry = active[i];
        TweenBase* tween = entry.tween;
        if (tween->generation != entry.generation || tween->parent || tween->paused || tween->complete) {
            continue;
        }
        bool completed = tween->Advance(tween->unscaled ? unscaledDeltaTime : scaledDeltaTime);
        if (completed && tween->autoKill) KillInternal(tween);
    }
    if (activeDirty) CompactActive();
}

void TweenManager::CompactActive() {
    // Order is kept: tweens step in the order they were made, so later ones win on a shared value.
    auto stale = [](const ActiveEntry& entry) {
        // The pointer can still be read when the entry is stale, since a released tween object
        // stays in its slot for reuse.
        return entry.tween->generation != entry.generation || entry.tween->parent != nullptr;
    };
    active.erase(std::remove_if(active.begin(), active.end(), stale), active.end());
    activeDirty = false;
}

void TweenManager::KillInternal(TweenBase* tween) {
    if (!tween->inUse || tween->killed) return;
    DispatchScope scope(*this);
    // Set before the children and onKill run, so a kill that comes back to this tween returns at
    // the top.
    tween->killed = true;
    ++tween->generation;
    // On wraparound 0 is skipped, because a default handle carries generation 0.
    if (tween->generation == 0) tween->generation = 1;
    --liveCount;
    activeDirty = true;
    pendingRelease.push_back(tween->slot);
    if (tween->kind == TweenKind::Sequence) {
        auto* sequence = static_cast<Sequence*>(tween);
        for (const Sequence::Entry& entry : sequence->entries) {
            if (sequence->IsAlive(entry)) KillInternal(entry.tween);
        }
    }
    // Runs last, when handles to this tween already read as inactive and its children are killed.
    if (tween->rare->onKill) tween->rare->onKill();
}

void TweenManager::FlushReleases() {
    // A release can run callbacks' destructors, which may kill more; loop until none are left.
    while (!pendingRelease.empty()) {
        uint32_t slot = pendingRelease.back();
        pendingRelease.pop_back();
        TweenBase* tween = slots[slot].get();
        // Keeps a scope opened by a destructor inside Clear from starting a second flush; its
        // kills are queued and picked up by this loop.
        ++dispatchDepth;
        tween->Clear();
        --dispatchDepth;
        // Only now may the slot be handed out; any earlier, a tween created during Clear could
        // take it half cleared.
        tween->inUse = false;
        (tween->kind == TweenKind::Sequence ? freeSequences : freeTweens).push_back(slot);
    }
}

void TweenManager::Reset() {
    if (dispatchDepth > 0) {
        Log::Error("TweenManager::Reset called from a tween callback; ignored");
        return;
    }
    ++dispatchDepth;
    for (auto& tween : slots) {
        if (!tween->inUse || tween->killed) continue;
        // Unlike KillInternal this runs no onKill, and liveCount is set to zero in one go at the
        // end.
        tween->killed = true;
        ++tween->generation;
        if (tween->generation == 0) tween->generation = 1;
        pendingRelease.push_back(tween->slot);
    }
    --dispatchDepth;
    FlushReleases();
    markedSlots.clear();
    active.clear();
    liveCount = 0;
    activeDirty = false;
}

bool TweenManager::IsPlaying(TweenHandle handle) const {
    const TweenBase* tween = Find(handle);
    if (!tween || tween->complete) return false;
    // A nested tween plays when its parent does, checked up to the outermost sequence; its own
    // paused flag is not consulted.
    if (tween->parent) return IsPlaying(tween->parent);
    return !tween->paused;
}

bool TweenManager::Kill(TweenHandle handle, bool complete) {
    TweenBase* tween = Find(handle);
    if (!tween) return false;
    DispatchScope scope(*this);
    // Finishing first makes onComplete run before onKill. If a callback kills the tween here,
    // KillInternal returns at once.
    if (complete) tween->Finish();
    KillInternal(tween);
    return true;
}

uint32_t& TweenManager::BucketOf(const void* target) {
    const uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(target)) * 0x9E3779B97F4A7C15ull;
    // Takes the top bits of the product, since its low bits depend only on the low address bits,
    // which alignment makes alike. With 8 bits the shift is 56 and the index 0 to 255.
    return targetBuckets[static_cast<size_t>(h >> (64 - targetBucketBits))];
}

void TweenManager::FileTarget(TweenBase& tween) {
    if (tween.targetFiled || !tween.target || targetBuckets.empty()) return;
    uint32_t& head = BucketOf(tween.target);
    tween.targetPrev = TweenBase::NO_SLOT;
    tween.targetNext = head;
    if (head != TweenBase::NO_SLOT) slots[head]->targetPrev = tween.slot;
    head = tween.slot;
    tween.targetFiled = true;
}

void TweenManager::UnfileTarget(TweenBase& tween) {
    if (!tween.targetFiled) return;
    // Without a previous slot the tween heads its chain, so the bucket itself must be pointed at
    // the next one.
    if (tween.targetPrev != TweenBase::NO_SLOT)
        slots[tween.targetPrev]->targetNext = tween.targetNext;
    else
        BucketOf(tween.target) = tween.targetNext;
    if (tween.targetNext != TweenBase::NO_SLOT) slots[tween.targetNext]->targetPrev = tween.targetPrev;
    tween.targetNext = tween.targetPrev = TweenBase::NO_SLOT;
    tween.targetFiled = false;
}

void TweenManager::GrowBuckets() {
    int bits = std::max(targetBucketBits, 6);
    while ((size_t{1} << bits) < slots.size() * 4) ++bits;
    // Every tween is unfiled while the old bit count still holds, because BucketOf would look in
    // another bucket afterwards. With 33 slots, 64 buckets are too few and the table grows to 256.
    for (auto& tween : slots)
        UnfileTarget(*tween);
    targetBucketBits = bits;
    targetBuckets.assign(size_t{1} << bits, TweenBase::NO_SLOT);
    for (auto& tween : slots)
        FileTarget(*tween);
}

void TweenManager::KillMarked(bool complete) {
    // In slot order; a kill pass started from a callback takes every tween still marked, also
    // those an outer pass had not reached.
    auto later = [](uint32_t a, uint32_t b) { return a > b; };
    while (!markedSlots.empty()) {
        std::pop_heap(markedSlots.begin(), markedSlots.end(), later);
        TweenBase* tween = slots[markedSlots.back()].get();
        markedSlots.pop_back();
        // A nested pass can push a slot that is already listed; the first pop clears the flag and
        // the second is passed over.
        if (!tween->marked) continue;
        tween->marked = false;
        if (tween->killed) continue;
        if (complete) tween->Finish();
        KillInternal(tween);
    }
}

void TweenManager::Mark(TweenBase& tween) {
    tween.marked = true;
    markedSlots.push_back(tween.slot);
    // The reversed comparison puts the lowest slot on top, so 7, 2, 5 come out as 2, 5, 7.
    // KillMarked must use the same order.
    std::push_heap(markedSlots.begin(), markedSlots.end(), [](uint32_t a, uint32_t b) { return a > b; });
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target || targetBuckets.empty()) return 0;
    DispatchScope scope(*this);
    // Picked before anything runs, so callbacks of the killed tweens cannot change the set or count.
    int count = 0;
    for (uint32_t s = BucketOf(target); s != TweenBase::NO_SLOT; s = slots[s]->targetNext) {
        TweenBase& tween = *slots[s];
        // Different targets can share a bucket, and a killed tween stays chained until it is
        // released, so both are filtered out here.
        if (tween.inUse && !tween.killed && tween.target == target) {
            Mark(tween);
            ++count;
        }
    }
    KillMarked(complete);
    return count;
}

int TweenManager::KillAll(bool complete) {
    DispatchScope scope(*this);
    int count = 0;
    for (auto& tween : slots) {
        // Nested tweens are neither marked nor counted; KillInternal takes them along with their
        // sequence.
        if (tween->inUse && !tween->killed && !tween->parent) {
            Mark(*tween);
            ++count;
        }
    }
    KillMarked(complete);
    return count;
}

bool TweenManager::Complete(TweenHandle handle) {
    TweenBase* tween = FindTopLevel(handle);
    if (!tween || tween->complete) return false;
    DispatchScope scope(*this);
    tween->Finish();
    // Skipped when a callback restarted the tween, which clears complete; the call still reports
    // true.
    if (tween->complete && tween->autoKill) KillInternal(tween);
    return true;
}

bool TweenManager::Pause(TweenHandle handle) {
    TweenBase* tween = FindTopLevel(handle);
    if (!tween) return false;
    tween->paused = true;
    return true;
}

bool TweenManager::Play(TweenHandle handle) {
    TweenBase* tween = FindTopLevel(handle);
    if (!tween) return false;
    tween->paused = false;
    return true;
}

bool TweenManager::Restart(TweenHandle handle) {
    TweenBase* tween = FindTopLevel(handle);
    if (!tween) return false;
    DispatchScope scope(*this);
    tween->Rewind();
    // Rewind leaves the delay alone, so it is reset here and runs again. The started flag stays
    // set, so a tween that had begun keeps its start values and does not fire onStart again.
    tween->delayElapsed = 0;
    tween->delayDone = false;
    tween->paused = false;
    return true;
}

}  // namespace engine
