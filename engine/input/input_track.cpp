#include "engine/input/input_track.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_system.h"
#include "engine/resources/json_text.h"

namespace engine {

namespace {

using nlohmann::json;

// Bounds no real track comes near: a track beyond them is broken or hostile,
// and these keep its memory, its sums and its casts in range.
constexpr size_t MAX_EVENTS = InputTrack::MAX_EVENTS;
constexpr int64_t MAX_STEPS = 10000;        // moves of one drag
constexpr int64_t MAX_FRAME = 100000000;    // about 19 days at 60 frames a second
constexpr double MAX_SECONDS = 1000000;     // times and durations
constexpr double MAX_COORDINATE = 1000000;  // screen pixels either way

class EntryReader {
public:
    EntryReader(std::string_view source, size_t index, std::vector<std::string>& problems)
        : source(source), index(index), problems(problems) {}

    // Logs why the entry is left out; always returns false.
    bool Fail(const std::string& field, const std::string& problem) const {
        const std::string what = "entry " + std::to_string(index) + ": field '" + field + "' " + problem;
        Log::Warning("Input track '" + std::string(source) + "': " + what + "; entry skipped");
        if (problems.size() < InputTrack::MAX_PROBLEMS) problems.push_back(what);
        return false;
    }

    bool Number(const json& e, const char* field, double& out, double limit, bool required = true) const {
        if (!e.contains(field)) return required ? Fail(field, "is missing") : true;
        const json& v = e[field];
        if (!v.is_number() || !std::isfinite(v.get<double>())) return Fail(field, "is not a number");
        out = v.get<double>();
        if (!(std::abs(out) <= limit))
            return Fail(field, "must lie within " + std::to_string(int64_t(limit)));
        return true;
    }

    bool Integer(const json& e, const char* field, int64_t& out, int64_t minimum, int64_t maximum,
                 bool required = true) const {
        if (!e.contains(field)) return required ? Fail(field, "is missing") : true;
        const json& v = e[field];
        if (!v.is_number_integer()) return Fail(field, "is not a whole number");
        // Unsigned values above the int64 range would wrap on the way in.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(maximum))
            return Fail(field, "must be at most " + std::to_string(maximum));
        out = v.get<int64_t>();
        if (out < minimum) return Fail(field, "must be at least " + std::to_string(minimum));
        if (out > maximum) return Fail(field, "must be at most " + std::to_string(maximum));
        return true;
    }

    bool Point(const json& e, const char* field, Vector2& out) const {
        if (!e.contains(field)) return Fail(field, "is missing");
        const json& v = e[field];
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return Fail(field, "is not a pair of numbers [x, y]");
        const double x = v[0].get<double>(), y = v[1].get<double>();
        if (!(std::abs(x) <= MAX_COORDINATE && std::abs(y) <= MAX_COORDINATE))
            return Fail(field, "must lie within " + std::to_string(int64_t(MAX_COORDINATE)) + " pixels");
        out = Vector2(static_cast<float>(x), static_cast<float>(y));
        return true;
    }

    std::string_view source;
    size_t index;
    std::vector<std::string>& problems;
};

bool ReadEntry(const json& e, const EntryReader& r, std::vector<TrackEvent>& out) {
    if (!e.is_object()) return r.Fail("(entry)", "is not an object");
    if (!e.contains("type")) return r.Fail("type", "is missing");
    if (!e["type"].is_string()) return r.Fail("type", "is not a string");
    const std::string type = e["type"].get<std::string>();

    TrackEvent base;
    bool hasT = e.contains("t"), hasFrame = e.contains("frame");
    if (hasT && hasFrame) return r.Fail("t", "and 'frame' are both given (use one)");
    if (!hasT && !hasFrame) return r.Fail("t", "is missing (give 't' seconds or 'frame')");
    if (hasT) {
        if (!r.Number(e, "t", base.time, MAX_SECONDS)) return false;
        if (base.time < 0) return r.Fail("t", "must not be negative");
    } else {
        base.byFrame = true;
        if (!r.Integer(e, "frame", base.frame, 0, MAX_FRAME)) return false;
    }

    int64_t pointer = 0;
    if (type != "key" && !r.Integer(e, "pointer", pointer, 0, std::numeric_limits<int>::max(), false))
        return false;
    base.pointer.pointerId = static_cast<int>(pointer);

    if (type == "down" || type == "move" || type == "up") {
        double x = 0, y = 0;
        if (!r.Number(e, "x", x, MAX_COORDINATE) || !r.Number(e, "y", y, MAX_COORDINATE)) return false;
        base.pointer.kind = type == "down"   ? PointerEvent::Kind::Down
                            : type == "move" ? PointerEvent::Kind::Move
                                             : PointerEvent::Kind::Up;
        base.pointer.position = Vector2(static_cast<float>(x), static_cast<float>(y));
        out.push_back(base);
        return true;
    }
    if (type == "key") {
        if (!e.contains("key")) return r.Fail("key", "is missing");
        if (!e["key"].is_string()) return r.Fail("key", "is not a string");
        KeyCode k = KeyCodeFromName(e["key"].get<std::string>());
        if (k == KeyCode::None)
            return r.Fail("key", "names no known key ('" + e["key"].get<std::string>() + "')");
        bool down = true;
        if (e.contains("down")) {
            if (!e["down"].is_boolean()) return r.Fail("down", "is not true or false");
            down = e["down"].get<bool>();
        }
        base.isKey = true;
        base.key = {k, down};
        out.push_back(base);
        return true;
    }
    if (type == "drag") {
        Vector2 from, to;
        if (!r.Point(e, "from", from) || !r.Point(e, "to", to)) return false;
        int64_t steps = 10;
        if (!r.Integer(e, "steps", steps, 1, MAX_STEPS, false)) return false;
        double duration = 0;
        int64_t frames = 0;
        if (base.byFrame) {
            if (!r.Integer(e, "frames", frames, 0, MAX_FRAME)) return false;
        } else {
            if (!r.Number(e, "duration", duration, MAX_SECONDS)) return false;
            if (duration < 0) return r.Fail("duration", "must not be negative");
        }
        if (out.size() + static_cast<size_t>(steps) + 2 > MAX_EVENTS)
            return r.Fail("steps", "would take the track beyond " + std::to_string(MAX_EVENTS) + " events");
        auto at = [&](int64_t k, PointerEvent::Kind kind, Vector2 p) {
            TrackEvent te = base;
            double f = static_cast<double>(k) / static_cast<double>(steps);
            te.time = base.time + duration * f;
            te.frame = base.frame + static_cast<int64_t>(std::llround(static_cast<double>(frames) * f));
            te.pointer.kind = kind;
            te.pointer.position = p;
            out.push_back(te);
        };
        at(0, PointerEvent::Kind::Down, from);
        for (int64_t k = 1; k <= steps; ++k) {
            float f = static_cast<float>(k) / static_cast<float>(steps);
            at(k, PointerEvent::Kind::Move, from + (to - from) * f);
        }
        at(steps, PointerEvent::Kind::Up, to);
        return true;
    }
    return r.Fail("type", "is '" + type + "', not one of down, move, up, drag, key");
}

}  // namespace

// ---- track ----------------------------------------------------------------------

InputTrack InputTrack::FromJson(const json& j, std::string_view source) {
    InputTrack track;
    const json* list = &j;
    if (j.is_object()) {
        if (!j.contains("events") || !j["events"].is_array()) {
            Log::Error("Input track '" + std::string(source) +
                       "': field 'events' is missing or not a list; track is empty");
            return track;
        }
        list = &j["events"];
    } else if (!j.is_array()) {
        Log::Error("Input track '" + std::string(source) + "': not a list of events; track is empty");
        return track;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        if (track.events.size() >= MAX_EVENTS) {
            EntryReader(source, i, track.problems)
                .Fail("(entry)",
                      "is one too many: a track holds at most " + std::to_string(MAX_EVENTS) + " events");
            track.skipped += static_cast<int>(std::min<size_t>(list->size() - i, INT32_MAX));
            break;
        }
        if (!ReadEntry((*list)[i], EntryReader(source, i, track.problems), track.events)) ++track.skipped;
    }
    return track;
}

InputTrack InputTrack::Parse(std::string_view text, std::string_view source) {
    std::string error;
    auto j = ParseJsonText(text, &error);
    if (!j) {
        Log::Error("Input track '" + std::string(source) + "': not valid JSON at " + error +
                   "; track is empty");
        return {};
    }
    return FromJson(*j, source);
}

InputTrack InputTrack::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Input track '" + path + "': cannot open the file; track is empty");
        return {};
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path);
}

json InputTrack::ToJson() const {
    json list = json::array();
    for (const TrackEvent& e : events) {
        json o = json::object();
        if (e.byFrame) {
            o["frame"] = e.frame;
        } else {
            o["t"] = e.time;
        }
        if (e.isKey) {
            o["type"] = "key";
            o["key"] = KeyCodeName(e.key.key);
            o["down"] = e.key.down;
        } else {
            o["type"] = e.pointer.kind == PointerEvent::Kind::Down   ? "down"
                        : e.pointer.kind == PointerEvent::Kind::Move ? "move"
                                                                     : "up";
            o["x"] = e.pointer.position.x;
            o["y"] = e.pointer.position.y;
            if (e.pointer.pointerId != 0) o["pointer"] = e.pointer.pointerId;
        }
        list.push_back(std::move(o));
    }
    return list;
}

bool InputTrack::Save(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        Log::Error("Input track '" + path + "': cannot write the file");
        return false;
    }
    out << ToJson().dump(1) << "\n";
    return static_cast<bool>(out);
}

// ---- player ---------------------------------------------------------------------

TrackPlayer::TrackPlayer(InputTrack t, TrackClock c) : track(std::move(t)), clock(c) {
    const auto& ev = track.Events();
    for (size_t i = 0; i < ev.size(); ++i)
        (ev[i].byFrame ? frameOrder : timeOrder).push_back(i);
    std::stable_sort(timeOrder.begin(), timeOrder.end(),
                     [&](size_t a, size_t b) { return ev[a].time < ev[b].time; });
    std::stable_sort(frameOrder.begin(), frameOrder.end(),
                     [&](size_t a, size_t b) { return ev[a].frame < ev[b].frame; });
}

void TrackPlayer::Start() {
    started = true;
    nextTime = nextFrame = 0;
    elapsed = 0;
    frameIndex = -1;
}

void TrackPlayer::Feed(InputSystem& input) {
    if (!started) return;
    // Summed frame by frame rather than read as a difference of clock readings, so
    // that the same frames give the same times wherever in a long run they fall.
    const float dt = clock == TrackClock::Scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    if (clock == TrackClock::Scaled && dt <= 0) return;  // game time stands still
    elapsed += dt;
    ++frameIndex;
    const auto& ev = track.Events();
    // A little slack so that a time written from the same frame sums lands in that frame.
    const double due = elapsed + 1e-6;
    auto push = [&](const TrackEvent& e) {
        if (e.isKey) {
            input.PushKey(e.key);
        } else {
            input.PushPointer(e.pointer);
        }
    };
    while (nextFrame < frameOrder.size() && ev[frameOrder[nextFrame]].frame <= frameIndex)
        push(ev[frameOrder[nextFrame++]]);
    while (nextTime < timeOrder.size() && ev[timeOrder[nextTime]].time <= due)
        push(ev[timeOrder[nextTime++]]);
}

// ---- recorder -------------------------------------------------------------------

InputRecorder::InputRecorder(InputSystem& in) : input(&in) {
    in.recorders.push_back(this);
}

InputRecorder::~InputRecorder() {
    if (input) std::erase(input->recorders, this);
}

void InputRecorder::Start() {
    track = InputTrack{};
    recording = true;
    startTime = Time::UnscaledTime();
    startFrame = Time::FrameCount();
}

void InputRecorder::Record(const PointerEvent* pointer, const KeyEvent* key) {
    if (!recording) return;
    TrackEvent e;
    e.byFrame = useFrames;
    e.time = std::max(0.0, Time::UnscaledTime() - startTime);
    e.frame = std::max<int64_t>(0, Time::FrameCount() - startFrame - 1);
    if (pointer) e.pointer = *pointer;
    if (key) {
        e.isKey = true;
        e.key = *key;
    }
    track.Add(e);
}

}  // namespace engine
