#pragma once

#include <functional>
#include <vector>

#include "engine/tween/tween_base.h"
#include "engine/tween/tween_handle.h"

namespace engine {

// A timeline of tweens, nested sequences, intervals and callbacks. The tweens in it are driven by
// the sequence alone (their own time source and pause state no longer matter), and each reads its
// start value when the playhead reaches it. Its time runs linearly: sequences take no ease.
// A tween's delay becomes an offset on the timeline; a tween with endless loops plays once in it.
// Items can only be added before the sequence starts, and not once it is nested in another one.
// Callbacks fire whenever the playhead passes them, also while a yoyo loop plays backwards.
// LoopType::Incremental acts as Restart for a sequence.
class Sequence final : public TweenSettings<Sequence> {
public:
    // At the end of the timeline.
    Sequence* Append(TweenHandle tween);
    // At the time of the item added last, so both run together.
    Sequence* Join(TweenHandle tween);
    Sequence* Insert(float atTime, TweenHandle tween);
    Sequence* AppendInterval(float seconds);
    Sequence* AppendCallback(std::function<void()> callback);
    Sequence* InsertCallback(float atTime, std::function<void()> callback);

protected:
    void Render(int loop, float cyclePosition) override;
    void Rewind() override;
    void Clear() override;

private:
    friend class TweenManager;
    Sequence() : TweenSettings<Sequence>(TweenKind::Sequence) {}

    struct Entry {
        TweenBase* tween = nullptr;  // null for a callback
        uint32_t generation = 0;
        float start = 0;
        float end = 0;
        float length = 0;  // the tween's whole length, all loops
        std::function<void()> callback;
    };

    bool CanAdd(const char* what) const;
    void AddEntry(Entry entry);
    bool IsAlive(const Entry& entry) const;
    void RewindChildren();
    void MovePlayhead(float to);

    std::vector<Entry> entries;  // ordered by start time; equal starts keep the order added
    float lastStart = 0;
    float playhead = 0;
    int renderedLoop = -1;
    bool atCycleStart = false;  // items at the playhead fire on the next forward move
};

}  // namespace engine
