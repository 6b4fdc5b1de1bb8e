#pragma once

#include <cstdint>

namespace engine {

class TweenBase;

// A weak reference to a tween or sequence: a pool slot plus the generation the slot had when the
// tween was made. It reads as inactive once that tween finishes or is killed, even after the slot is
// reused, so it can be kept in a field as long as needed (unlike the Tween* the builders return).
// The members act on the global TweenManager.
class TweenHandle {
public:
    static constexpr uint32_t NO_SLOT = 0xFFFFFFFFu;

    TweenHandle() = default;
    // Implicit so that a builder chain can be stored directly: TweenHandle h = Tweens::To(...)->SetEase(...);
    TweenHandle(const TweenBase* tween);  // NOLINT(google-explicit-constructor)

    uint32_t Slot() const { return slot; }
    uint32_t Generation() const { return generation; }

    // False for a default handle and for a tween that is gone. A completed tween kept alive with
    // SetAutoKill(false) is still active.
    bool IsActive() const;
    bool IsPlaying() const;
    bool Kill(bool complete = false) const;
    bool Complete() const;
    bool Pause() const;
    bool Play() const;
    bool Restart() const;

    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;

private:
    uint32_t slot = NO_SLOT;
    uint32_t generation = 0;
};

}  // namespace engine
