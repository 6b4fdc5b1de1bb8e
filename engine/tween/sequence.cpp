/*
 * Plays a sorted list of entries, child tweens and callbacks, by moving a playhead over it.
 * Entries are added before the start, and duration grows with them. Render turns a loop and a
 * position into a playhead target, rewinding the children first when a new pass begins, and
 * MovePlayhead then gives each child its local time or fires the callback. Children are raw
 * pointers paired with a generation number, which must still match before a child is touched.
 */
#include "engine/tween/sequence.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

namespace engine {

bool Sequence::CanAdd(const char* what) const {
    // A delay that is already running counts as started.
    if (started || delayElapsed > 0) {
        Log::Warning(std::string("Sequence::") + what + " after the sequence started; ignored");
        return false;
    }
    if (IsNested()) {
        Log::Warning(std::string("Sequence::") + what + " on a nested sequence; ignored");
        return false;
    }
    return true;
}

void Sequence::AddEntry(Entry entry) {
    auto at = std::upper_bound(entries.begin(), entries.end(), entry.start,
                               [](float start, const Entry& e) { return start < e.start; });
    duration = std::max(duration, entry.end);
    entries.insert(at, std::move(entry));
}

Sequence* Sequence::Insert(float atTime, TweenHandle handle) {
    if (!CanAdd("Insert")) return this;
    TweenBase* tween = TweenManager::Get().Find(handle);
    if (!tween) {
        Log::Warning("Sequence: the tween to add is not active; ignored");
        return this;
    }
    if (tween == this || tween->IsNested() || tween->started || tween->delayElapsed > 0) {
        Log::Warning(
            "Sequence: a tween that is nested, started or the sequence itself cannot be added; ignored");
        return this;
    }
    // The entry needs a finite end, so the loops are corrected before Duration(true) is read. All
    // refusals lie above, so a rejected tween is left unchanged.
    if (tween->loops < 0) {
        Log::Warning("Sequence: a nested tween cannot loop endlessly; it plays once");
        tween->loops = 1;
    }
    atTime = std::max(atTime, 0.0f);
    tween->parent = this;
    TweenManager::Get().activeDirty = true;

    Entry entry;
    entry.tween = tween;
    entry.generation = tween->generation;
    // The delay moves the entry but not lastStart. At time 2 with delay 0.5 and length 1 the entry
    // spans 2.5 to 3.5, while a following Join is placed at 2.
    entry.start = atTime + tween->delay;
    entry.length = tween->Duration(true);
    entry.end = entry.start + entry.length;
    lastStart = atTime;
    AddEntry(std::move(entry));
    return this;
}

Sequence* Sequence::Append(TweenHandle tween) {
    return Insert(duration, tween);
}

Sequence* Sequence::Join(TweenHandle tween) {
    return Insert(lastStart, tween);
}

Sequence* Sequence::AppendInterval(float seconds) {
    if (!CanAdd("AppendInterval")) return this;
    // An interval adds no entry, only length. Appending 2 seconds to a timeline of 3 puts a
    // following Join at 3 and a following Append at 5.
    lastStart = duration;
    duration += std::max(seconds, 0.0f);
    return this;
}

Sequence* Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(duration, std::move(callback));
}

Sequence* Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (!CanAdd("InsertCallback")) return this;
    Entry entry;
    // Start and end are equal, so a callback has no length, yet one placed past the end still
    // extends the timeline.
    entry.start = entry.end = std::max(atTime, 0.0f);
    entry.callback = std::move(callback);
    lastStart = entry.start;
    AddEntry(std::move(entry));
    return this;
}

bool Sequence::IsAlive(const Entry& entry) const {
    return entry.tween && entry.tween->generation == entry.generation;
}

void Sequence::RewindChildren() {
    // Latest first, so where several tweens drive one value the earliest start value is left showing.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (IsAlive(*it) && it->tween->started) it->tween->Rewind();
    }
}

void Sequence::Rewind() {
    completedLoops = 0;
    cyclePosition = 0;
    complete = false;
    RewindChildren();
    playhead = 0;
    // After a rewind of a started sequence, loop 0 counts as already entered, so Render does not
    // rewind the children a second time. Otherwise -1 makes the first Render open a new pass.
    renderedLoop = started ? 0 : -1;
    atCycleStart = true;
}

void Sequence::Render(int loop, float position) {
    // Odd yoyo loops run backwards: with duration 4, position 1 of loop 1 puts the playhead at 3.
    float to = (loopType == LoopType::Yoyo && (loop & 1)) ? duration - position : position;
    if (loop != renderedLoop) {
        if (renderedLoop < 0 || loopType != LoopType::Yoyo) {
            // A fresh pass over the timeline (yoyo just turns round where it is).
            if (renderedLoop >= 0) RewindChildren();
            // Rewinding runs the children's setters, which may kill this sequence.
            if (killed) return;
            playhead = 0;
            atCycleStart = true;
        }
        renderedLoop = loop;
    }
    MovePlayhead(to);
}

void Sequence::MovePlayhead(float to) {
    float from = playhead;
    // Forward moves cover the times after from up to and including to, so a callback at from does
    // not fire twice. Only the first move of a pass includes from; without that, a callback at
    // time 0 would be missed.
    bool includeFrom = atCycleStart;
    atCycleStart = false;
    // Stored before callbacks run, so a change they make to the playhead is not overwritten
    // afterwards.
    playhead = to;

    if (to >= from) {
        for (size_t i = 0; i < entries.size() && !killed; ++i) {
            Entry& e = entries[i];
            // Entries are sorted by start, so none of the later ones is due either.
            if (e.start > to) break;
            if (!e.tween) {
                if (e.start > from || (includeFrom && e.start == from)) {
                    if (e.callback) e.callback();
                }
                continue;
            }
            if (!IsAlive(e)) continue;
            // Compared against the stored end so the child reaches exactly its end when we do.
            e.tween->GotoPosition(to >= e.end ? e.length : to - e.start);
        }
        return;
    }
    for (size_t i = entries.size(); i-- > 0 && !killed;) {
        Entry& e = entries[i];
        // Backward moves cover to up to but excluding from. After a turn at 4 and a move to 1, a
        // callback at 1 fires and one at 4 does not fire again.
        if (e.start >= from) continue;
        if (!e.tween) {
            if (e.start >= to && e.callback) e.callback();
            continue;
        }
        // A child the playhead never reached is left alone; playing it now would make it take its
        // start value on the way back.
        if (!IsAlive(e) || !e.tween->started) continue;
        e.tween->GotoPosition(to <= e.start ? 0.0f : (to >= e.end ? e.length : to - e.start));
    }
}

void Sequence::Clear() {
    TweenBase::Clear();
    entries.clear();
    lastStart = 0;
    playhead = 0;
    renderedLoop = -1;
    atCycleStart = false;
}

}  // namespace engine
