#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace engine {

class Behaviour;

// What a suspended coroutine waits for.
struct CoroutineWait {
    enum class Kind { None, NextFrame, EndOfFrame, FixedUpdate, ScaledTime, RealTime, Until, Child };
    Kind kind = Kind::None;
    double until = 0;       // time to reach, for ScaledTime / RealTime
    int64_t frame = 0;      // frame in which the wait began
    std::function<bool()> predicate;  // for Until; true means go on
};

// Return type of a coroutine function: `Coroutine Timer() { co_await WaitForSeconds{1}; }`.
class Coroutine {
public:
    struct promise_type {
        CoroutineWait wait;
        std::coroutine_handle<promise_type> child;  // set while awaiting a nested coroutine

        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Frames come from free lists by size, so a coroutine started every time a
        // person lands or a timer runs allocates nothing once the lists are warm.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : handle(h) {}
    Coroutine(Coroutine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Coroutine& operator=(Coroutine&& other) noexcept;
    Coroutine(const Coroutine&) = delete;
    Coroutine& operator=(const Coroutine&) = delete;
    ~Coroutine();

    // Hands the frame over; the caller destroys it.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }
    bool IsValid() const { return static_cast<bool>(handle); }

    // Awaiting a coroutine runs it as a nested step; the outer one goes on when it ends.
    bool await_ready() const noexcept { return !handle; }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    Handle handle;
};

struct CoroutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool IsValid() const { return generation != 0; }
    friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Scaled game time: stops while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
// Real time: goes on whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
struct WaitWhile {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Runs the coroutines of one world. Records live in a deque so that starting a
// coroutine from inside another never moves a running record.
class CoroutineScheduler {
public:
    enum class Phase { Frame, EndOfFrame, FixedUpdate };

    CoroutineHandle Start(Behaviour* owner, Coroutine routine);
    void Stop(CoroutineHandle handle);
    void StopAll(const Behaviour* owner);
    bool IsRunning(CoroutineHandle handle) const;
    void Run(Phase phase);
    void Clear();
    size_t RunningCount() const;
    // Room for `count` coroutines running at once: records beyond the free ones, handed
    // out (in index order, after the free ones) as records made on demand would be.
    void Reserve(int count);

    ~CoroutineScheduler() { Clear(); }

private:
    struct Record {
        uint32_t generation = 1;
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        Behaviour* owner = nullptr;
        uint32_t ownerSlot = 0, ownerGeneration = 0;
        std::vector<Coroutine::Handle> stack;
    };

    void Advance(uint32_t index, Phase phase);
    bool Ready(const CoroutineWait& wait, Phase phase) const;
    void Finish(uint32_t index);   // destroys the frames and frees the slot
    void Release(uint32_t index);  // frees the slot

    std::deque<Record> records;
    std::vector<uint32_t> freeList;
    // One past the highest live record: the scans stop there, so records kept free
    // for a whole pool of people cost nothing while few routines run.
    uint32_t liveEnd = 0;
};

}  // namespace engine
