/*
 * Suspends engine coroutines on timed or conditional waits and resumes them from a polling
 * scheduler. Awaiting stores a CoroutineWait in the promise of the suspended frame; Run visits the
 * live records once per phase and Advance resumes those whose wait is met. Each record keeps a
 * stack of frames with the innermost on top, and just the top one is resumed. A frame that is
 * executing can't be destroyed, so stopping it is put off until it suspends. Slots are reused, and
 * a generation number tells a current handle from a stale one.
 */
#include "engine/core/coroutine.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {

namespace {

// Coroutine frames by size class (64 bytes each); larger frames go to the heap.
// A freed frame waits in its class's list for the next coroutine of that size.
// Never destroyed: a frame may be freed during static destruction.
constexpr std::size_t FRAME_CLASS = 64;
constexpr std::size_t FRAME_CLASSES = 64;  // up to 4 KiB
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame** FrameLists() {
    // The trailing () zeroes the array, so every list starts out empty.
    static auto* lists = new FreeFrame*[FRAME_CLASSES]();
    return lists;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
    // Rounds up to whole classes: 100 bytes give k = 2, a 128-byte block kept in list 1. 4096
    // bytes give k = 64, the last pooled class; 4097 give 65 and go to the heap.
    const std::size_t k = (size + FRAME_CLASS - 1) / FRAME_CLASS;
    if (k == 0 || k > FRAME_CLASSES) return ::operator new(size);
    FreeFrame*& list = FrameLists()[k - 1];
    if (FreeFrame* f = list) {
        list = f->next;
        return f;
    }
    // Allocates the whole class size rather than `size`, because the block may later serve a
    // larger frame of the same class.
    return ::operator new(k* FRAME_CLASS);
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    // Must match the computation in operator new, or a block would land in a list whose frames are
    // larger than it.
    const std::size_t k = (size + FRAME_CLASS - 1) / FRAME_CLASS;
    if (k == 0 || k > FRAME_CLASSES) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    // The link is written into the dead frame's own memory, so the lists need no storage of their
    // own.
    f->next = FrameLists()[k - 1];
    FrameLists()[k - 1] = f;
}

// Returning from here takes the coroutine to its final suspend point, so Advance sees it as done
// and an awaiting parent goes on as after a normal end.
void Coroutine::promise_type::unhandled_exception() {
    Log::Error("Coroutine ended by an exception");
}

Coroutine& Coroutine::operator=(Coroutine&& other) noexcept {
    if (this != &other) {
        if (handle) handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Coroutine::~Coroutine() {
    if (handle) handle.destroy();
}

// Only hands the child over; Advance pushes and resumes it once the parent's resume() has
// returned. Release() empties this object, so its destructor won't destroy a frame the scheduler
// now owns.
void Coroutine::await_suspend(Handle parent) noexcept {
    parent.promise().wait = {CoroutineWait::Kind::Child, 0, 0, {}};
    parent.promise().child = Release();
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = {CoroutineWait::Kind::NextFrame, 0, Time::FrameCount(), {}};
}
// Ready doesn't compare the frame number for this kind or for FixedUpdate; the matching phase
// alone resumes them.
void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = {CoroutineWait::Kind::EndOfFrame, 0, Time::FrameCount(), {}};
}
void WaitForFixedUpdate::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = {CoroutineWait::Kind::FixedUpdate, 0, Time::FrameCount(), {}};
}
void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    // Stores an absolute deadline: 2.5 seconds asked for at time 10 gives 12.5. Ready also wants a
    // later frame, so a wait of 0 seconds still lasts until the next one.
    h.promise().wait = {CoroutineWait::Kind::ScaledTime, Time::Now() + seconds, Time::FrameCount(), {}};
}
void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    h.promise().wait = {CoroutineWait::Kind::RealTime, Time::RealtimeSinceStartup() + seconds, Time::FrameCount(), {}};
}
void WaitUntil::await_suspend(Coroutine::Handle h) noexcept {
    h.promise().wait = {CoroutineWait::Kind::Until, 0, Time::FrameCount(), std::move(predicate)};
}
void WaitWhile::await_suspend(Coroutine::Handle h) noexcept {
    auto p = std::move(predicate);
    // Stored as an Until wait with the answer negated, so the scheduler needs no separate kind.
    h.promise().wait = {CoroutineWait::Kind::Until, 0, Time::FrameCount(), [p]() { return !p(); }};
}

// Runs the first step before returning. A null owner is allowed; such a routine isn't tied to any
// object's life. An empty routine yields an invalid handle.
CoroutineHandle CoroutineScheduler::Start(Behaviour* owner, Coroutine routine) {
    Coroutine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!freeList.empty()) {
        index = freeList.back();
        freeList.pop_back();
    } else {
        index = static_cast<uint32_t>(records.size());
        records.emplace_back();
    }
    if (index >= liveEnd) liveEnd = index + 1;
    Record& r = records[index];
    r.live = true;
    r.running = false;
    r.stopRequested = false;
    r.owner = owner;
    // Slot and generation are copied so that Advance can test whether the owner is alive without
    // touching a pointer that may dangle.
    r.ownerSlot = owner ? owner->RegistrySlot() : 0;
    r.ownerGeneration = owner ? owner->RegistryGeneration() : 0;
    r.stack.clear();
    r.stack.push_back(h);
    // Taken before Advance: a routine that ends in its first step releases the slot and bumps the
    // generation, so the caller then gets a handle that is already stale.
    CoroutineHandle handle{index, r.generation};
    Advance(index, Phase::Frame);
    return handle;
}

void CoroutineScheduler::Finish(uint32_t index) {
    Record& r = records[index];
    // Innermost first, so a child's locals go before those of the parent awaiting it. Every frame
    // here must be suspended.
    for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it) it->destroy();
    r.stack.clear();
    Release(index);
}

void CoroutineScheduler::Reserve(int count) {
    if (count <= static_cast<int>(freeList.size())) return;
    const uint32_t first = static_cast<uint32_t>(records.size());
    // With 5 records, 3 of them free, and count = 8, extra is 5: the new indices 5 to 9 go in as 9
    // down to 5 below the old three, and Start, which takes from the back, reaches 5 after those.
    const uint32_t extra = static_cast<uint32_t>(count) - static_cast<uint32_t>(freeList.size());
    for (uint32_t i = 0; i < extra; ++i) {
        records.emplace_back();
        records.back().stack.reserve(2);
    }
    // The free ones stay on top; under them the new ones, the lowest taken first.
    std::vector<uint32_t> list;
    list.reserve(records.size());  // every record free at once
    for (uint32_t i = first + extra; i-- > first;)
        list.push_back(i);
    list.insert(list.end(), freeList.begin(), freeList.end());
    freeList.swap(list);
}

// Expects the frames to be destroyed already. Generation 0 marks an invalid handle, so the counter
// wraps to 1. If slots 0 and 4 are live, releasing 4 lowers liveEnd from 5 to 1.
void CoroutineScheduler::Release(uint32_t index) {
    Record& r = records[index];
    r.live = false;
    r.owner = nullptr;
    if (++r.generation == 0) r.generation = 1;
    freeList.push_back(index);
    while (liveEnd > 0 && !records[liveEnd - 1].live) --liveEnd;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
    if (!handle.IsValid() || handle.index >= records.size()) return;
    Record& r = records[handle.index];
    if (!r.live || r.generation != handle.generation) return;
    // The routine is stopping itself, directly or through code it called; Advance finishes it once
    // resume() returns.
    if (r.running) {
        r.stopRequested = true;
    } else {
        Finish(handle.index);
    }
}

// Owners are compared by address, so passing null stops the routines without an owner.
void CoroutineScheduler::StopAll(const Behaviour* owner) {
    for (uint32_t i = 0; i < liveEnd; ++i) {
        Record& r = records[i];
        if (!r.live || r.owner != owner) continue;
        if (r.running) {
            r.stopRequested = true;
        } else {
            Finish(i);
        }
    }
}

// False from the moment a stop is requested, even while the routine's code is still executing.
bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
    if (!handle.IsValid() || handle.index >= records.size()) return false;
    const Record& r = records[handle.index];
    return r.live && r.generation == handle.generation && !r.stopRequested;
}

bool CoroutineScheduler::Ready(const CoroutineWait& wait, Phase phase) const {
    using K = CoroutineWait::Kind;
    switch (wait.kind) {
        case K::None: return true;
        // Advance clears this wait when the child ends; polling can't.
        case K::Child: return false;
        case K::EndOfFrame: return phase == Phase::EndOfFrame;
        case K::FixedUpdate: return phase == Phase::FixedUpdate;
        default: break;
    }
    // The remaining kinds need a later frame: a wait begun in frame 7 is first tested in frame 8.
    if (phase != Phase::Frame || Time::FrameCount() <= wait.frame) return false;
    switch (wait.kind) {
        case K::NextFrame: return true;
        case K::ScaledTime: return Time::Now() >= wait.until;
        case K::RealTime: return Time::RealtimeSinceStartup() >= wait.until;
        case K::Until: return !wait.predicate || wait.predicate();
        default: return false;
    }
}

// Resumes the top frame until it ends the routine or suspends on something other than a child. A
// parent awaiting a child that never waits takes three resumes in one call: parent, child, parent.
void CoroutineScheduler::Advance(uint32_t index, Phase phase) {
    while (true) {
        Record& r = records[index];
        if (!r.live) return;
        if (r.owner && !Object::IsAlive(r.ownerSlot, r.ownerGeneration)) {
            Finish(index);
            return;
        }
        Coroutine::Handle top = r.stack.back();
        if (!Ready(top.promise().wait, phase)) return;
        // Cleared before resuming, so the kind read afterwards is what this step awaited.
        top.promise().wait = {};
        r.running = true;
        top.resume();
        Record& after = records[index];  // deque: the reference stays valid
        after.running = false;
        if (after.stopRequested) {
            Finish(index);
            return;
        }
        if (top.done()) {
            // The final suspend keeps a finished frame allocated, so it has to be destroyed here.
            top.destroy();
            after.stack.pop_back();
            if (after.stack.empty()) {
                Release(index);
                return;
            }
            after.stack.back().promise().wait = {};  // the parent goes on at once
            continue;
        }
        if (top.promise().wait.kind == CoroutineWait::Kind::Child) {
            Coroutine::Handle child = top.promise().child;
            // From here on the stack alone owns the child.
            top.promise().child = {};
            child.promise().wait = {};
            after.stack.push_back(child);
            continue;
        }
        return;
    }
}

void CoroutineScheduler::Run(Phase phase) {
    // Coroutines started during this pass are not resumed again in it: their
    // first step already ran and their waits began in this frame.
    const uint32_t count = static_cast<uint32_t>(records.size());
    for (uint32_t i = 0; i < count && i < liveEnd; ++i) {
        // The running test keeps a Run called from inside a coroutine from resuming that same
        // coroutine, which isn't suspended.
        if (records[i].live && !records[i].running) Advance(i, phase);
    }
}

void CoroutineScheduler::Clear() {
    for (auto& r : records) {
        if (r.live && !r.running) {
            // Same order as Finish, but without Release, since the free list and liveEnd are reset
            // as a whole below.
            for (auto it = r.stack.rbegin(); it != r.stack.rend(); ++it) it->destroy();
            r.stack.clear();
            r.live = false;
        }
    }
    records.clear();
    freeList.clear();
    liveEnd = 0;
}

size_t CoroutineScheduler::RunningCount() const {
    size_t n = 0;
    for (const auto& r : records) n += r.live ? 1 : 0;
    return n;
}

}  // namespace engine
