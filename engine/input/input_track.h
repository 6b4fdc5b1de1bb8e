#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/input/input_events.h"

namespace engine {

class InputSystem;

// One timed event of a track: due at `time` seconds (unscaled) after the track
// starts, or at frame `frame` (0 = the first frame after it starts).
struct TrackEvent {
    bool byFrame = false;
    double time = 0;
    int64_t frame = 0;
    bool isKey = false;
    PointerEvent pointer;
    KeyEvent key;
};

// A scripted list of input events, read from / written to JSON:
//   [ {"t": 0.5, "type": "down", "x": 270, "y": 200},
//     {"frame": 40, "type": "move", "x": 300, "y": 400, "pointer": 0},
//     {"t": 1.0, "type": "up", "x": 300, "y": 400},
//     {"type": "drag", "from": [270, 200], "to": [270, 800], "t": 2, "duration": 1, "steps": 20},
//     {"type": "drag", "from": [0, 0], "to": [9, 9], "frame": 10, "frames": 30},
//     {"t": 3, "type": "key", "key": "Space", "down": true} ]
// (or {"events": [...]}). Screen pixels, origin bottom-left. A bad entry is
// logged with the field at fault and left out; a bad file gives an empty track.
// Numbers are bounded (times and durations, frames, drag steps, pointer ids,
// coordinates) and so is the whole track (MAX_EVENTS, drags expanded).
class InputTrack {
public:
    static InputTrack FromJson(const nlohmann::json& json, std::string_view source = "input track");
    static InputTrack Parse(std::string_view text, std::string_view source = "input track");
    static InputTrack Load(const std::string& path);

    nlohmann::json ToJson() const;
    bool Save(const std::string& path) const;

    void Add(const TrackEvent& e) { events.push_back(e); }
    const std::vector<TrackEvent>& Events() const { return events; }
    size_t size() const { return events.size(); }
    bool empty() const { return events.empty(); }
    int SkippedEntries() const { return skipped; }
    // Why entries were left out ("entry 3: field 'steps' must be at most 10000"), the first MAX_PROBLEMS.
    const std::vector<std::string>& Problems() const { return problems; }

    static constexpr size_t MAX_EVENTS = 100000;
    static constexpr size_t MAX_PROBLEMS = 10;

private:
    std::vector<TrackEvent> events;  // in file order (drags expanded in place)
    int skipped = 0;
    std::vector<std::string> problems;
};

// Feeds a track to an InputSystem at the start of each frame, by time or frame
// count since Start on its clock. The same track over the same frame times
// gives the same pointer states.
class TrackPlayer {
public:
    explicit TrackPlayer(InputTrack track, TrackClock clock = TrackClock::Unscaled);

    // Time and frame 0 are the next frame.
    void Start();
    // Pushes every event now due. The InputSystem calls it in BeginFrame.
    void Feed(InputSystem& input);

    bool IsStarted() const { return started; }
    bool IsDone() const { return nextTime >= timeOrder.size() && nextFrame >= frameOrder.size(); }
    const InputTrack& Track() const { return track; }
    TrackClock Clock() const { return clock; }

private:
    InputTrack track;
    TrackClock clock;
    std::vector<size_t> timeOrder;   // indices of timed events, by time
    std::vector<size_t> frameOrder;  // indices of frame events, by frame
    size_t nextTime = 0;
    size_t nextFrame = 0;
    bool started = false;
    double elapsed = 0;       // seconds on the clock since Start
    int64_t frameIndex = -1;  // frames on the clock since Start, 0 = the first
};

// Writes down the events an InputSystem applies, with times relative to Start,
// in the track form (so a recorded run can be replayed).
class InputRecorder {
public:
    explicit InputRecorder(InputSystem& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void Start();
    void Stop() { recording = false; }
    bool IsRecording() const { return recording; }
    // Record frame numbers instead of times (exact replays of headless runs).
    void SetUseFrames(bool value) { useFrames = value; }

    const InputTrack& Track() const { return track; }
    nlohmann::json ToJson() const { return track.ToJson(); }
    bool Save(const std::string& path) const { return track.Save(path); }

private:
    friend class InputSystem;
    void Record(const PointerEvent* pointer, const KeyEvent* key);

    InputSystem* input;
    InputTrack track;
    bool recording = false;
    bool useFrames = false;
    double startTime = 0;
    int64_t startFrame = 0;
};

}  // namespace engine
