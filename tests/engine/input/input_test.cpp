/*
 * Tests pointer, touch and key state as game code reads it, and the tracks that record and replay
 * input. Events are pushed between frames and take effect when the world steps. A probe behaviour
 * logs the pointer in every fixed step and every Update, and most pointer and replay tests judge
 * that log. Track tests parse JSON, play it into a fresh scene and compare logs, or check which
 * entries were refused and what was logged about them.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// What game code sees of the pointer, phase by phase.
struct Seen {
    // True for an entry noted in FixedUpdate, false for one from Update.
    bool fixed;
    int64_t frame;
    bool down, held, up;
    Vector3 position;
    // Compares every field exactly, floats and frame number included, so two logs are equal only
    // if the runs match step for step.
    bool operator==(const Seen&) const = default;
};

class PointerProbe : public Behaviour {
public:
    // Has to be set before the first frame, as Note does not check it.
    std::vector<Seen>* log = nullptr;
    void Note(bool fixed) {
        log->push_back({fixed, Time::FrameCount(), Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                        Input::GetMouseButtonUp(0), Input::mousePosition()});
    }
    void FixedUpdate() override { Note(true); }
    void Update() override { Note(false); }
};

// A world with an input system and one probe. Member order matters: input is made from h.world,
// and the probe gets the address of seen, so both must exist before the constructor body runs. The
// scene must not be moved or copied while the probe holds that address.
struct InputScene {
    testing_support::Harness h;
    InputSystem& input = h.world.AddSystem<InputSystem>();
    std::vector<Seen> seen;

    InputScene() { CreateGameObject("probe").AddComponent<PointerProbe>().log = &seen; }
    // Sends pointer 0, the one that the mouse button calls read.
    void Push(PointerEvent::Kind kind, float x = 100, float y = 200) { input.PushPointer({kind, {x, y}, 0}); }
    // Counts the log entries of one phase with the given flag set; Count(true, &Seen::down) is the
    // number of fixed steps that saw a press.
    int Count(bool fixed, bool Seen::*flag) const {
        int n = 0;
        for (const Seen& s : seen)
            n += s.fixed == fixed && s.*flag ? 1 : 0;
        return n;
    }
};

// A script of pushes and frames: 'D' down, 'U' up, a number a frame of that many seconds.
struct EdgeCase {
    const char* name;
    std::vector<std::string> script;
    int fixedStepsHeld;  // fixed steps that read the button as held
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(PointerEdges, DownAndUpAreSeenOnceByTheFixedStepAndOnceByUpdate) {
    InputScene s;
    // Gets the first frame out of the way and then empties the log, so the counts below cover the
    // script alone.
    s.h.Frames(1, 0.02);
    s.seen.clear();
    int64_t downFrame = -1, upFrame = -1;
    for (const std::string& step : GetParam().script) {
        if (step == "D") {
            s.Push(PointerEvent::Kind::Down);
            // An event pushed now is taken up by the next StepFrame, which has the next frame
            // number.
            downFrame = Time::FrameCount() + 1;
        } else if (step == "U") {
            s.Push(PointerEvent::Kind::Up);
            upFrame = Time::FrameCount() + 1;
        } else {
            s.h.world.StepFrame(std::stod(step));
        }
    }
    EXPECT_EQ(s.Count(true, &Seen::down), 1);
    EXPECT_EQ(s.Count(false, &Seen::down), 1);
    EXPECT_EQ(s.Count(true, &Seen::up), 1);
    EXPECT_EQ(s.Count(false, &Seen::up), 1);
    EXPECT_EQ(s.Count(true, &Seen::held), GetParam().fixedStepsHeld);

    // Update sees each edge in the frame right after the push; the fixed step sees it
    // in its first step after the push, whichever frame that falls in.
    const Seen* firstFixedAfterDown = nullptr;
    // The log is complete by now, so a pointer to one of its entries stays valid.
    for (const Seen& x : s.seen) {
        if (!x.fixed && x.down) {
            EXPECT_EQ(x.frame, downFrame);
        }
        if (!x.fixed && x.up) {
            EXPECT_EQ(x.frame, upFrame);
        }
        // Frames too short for a fixed step have no such entry, so this may find a frame later
        // than downFrame.
        if (x.fixed && x.frame >= downFrame && !firstFixedAfterDown) firstFixedAfterDown = &x;
    }
    ASSERT_NE(firstFixedAfterDown, nullptr);
    EXPECT_TRUE(firstFixedAfterDown->down);
}

// A fixed step is 0.02 s and time left over carries on. In DownInAFrameWithoutSteps, 0.005 gives
// no step, then 0.025 and again 0.025 give one step each with the button held: 2. After the
// release 0.005 only adds up to 0.01, and the last frame brings the step that sees the up. In both
// taps the release comes before any step has run, so one step sees down and up together and none
// reads the button as held.
INSTANTIATE_TEST_SUITE_P(
    Input, PointerEdges,
    ::testing::Values(
        EdgeCase{"LongHoldOneStepFrames", {"D", "0.02", "0.02", "0.02", "U", "0.02", "0.02"}, 3},
        EdgeCase{"LongHoldThreeStepFrames", {"D", "0.06", "0.06", "U", "0.06"}, 6},
        EdgeCase{"DownInAFrameWithoutSteps", {"D", "0.005", "0.02", "0.02", "U", "0.005", "0.02"}, 2},
        EdgeCase{"TapWithinOneFrame", {"D", "U", "0.02", "0.02"}, 0},
        EdgeCase{"TapAcrossStepFreeFrames", {"D", "0.005", "U", "0.005", "0.02", "0.02"}, 0},
        EdgeCase{"ShortHoldThreeStepFrame", {"D", "0.06", "U", "0.06"}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Touches, PhasesFollowTheFingerFrameByFrame) {
    InputScene s;
    std::vector<TouchPhase> phases;
    std::vector<int> counts;
    // Runs one frame and notes the touch count. The phase is read only if there is a touch,
    // because asking for a missing index writes to the log.
    auto frame = [&] {
        s.h.Frames(1, 0.02);
        counts.push_back(Input::touchCount());
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    };
    s.input.PushPointer({PointerEvent::Kind::Down, {10, 10}, 1});
    frame();
    s.input.PushPointer({PointerEvent::Kind::Move, {20, 10}, 1});
    frame();
    // The finger went from x = 10 to x = 20 since the frame before.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10, 0));
    // Nothing is pushed before this frame, so the finger counts as stationary.
    frame();
    s.input.PushPointer({PointerEvent::Kind::Up, {20, 10}, 1});
    frame();
    // A lifted finger is still listed as Ended for one frame; this second frame finds it gone,
    // which gives the closing 0 in counts.
    frame();
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                               TouchPhase::Ended}));
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 0}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);  // out of range: a default touch, with a log line
    EXPECT_TRUE(s.h.log.Contains("touch index 0 out of bounds"));
    // Finger 1 is not the mouse.
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(Keys, DownHeldUp) {
    InputScene s;
    s.input.PushKey({KeyCode::Space, true});
    s.h.Frames(1, 0.02);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    s.h.Frames(1, 0.02);
    // The down edge lasts a single frame, although the key has not been let go.
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    s.input.PushKey({KeyCode::Space, false});
    s.h.Frames(1, 0.02);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

// Frame times that give 0, 1 and 2 fixed steps in turn.
const double FRAME_TIMES[] = {1.0 / 60, 1.0 / 30, 0.005, 1.0 / 60, 0.04, 1.0 / 90};

// Plays a track in a new world and returns what the probe saw. Playback starts before the first
// frame, and the frame times follow the same cycle as in the live run, otherwise the events would
// land in other steps.
std::vector<Seen> Replay(const InputTrack& track, int frames) {
    InputScene s;
    s.input.PlayTrack(track);
    for (int i = 0; i < frames; ++i)
        s.h.world.StepFrame(FRAME_TIMES[i % 6]);
    return s.seen;
}

TEST(Tracks, ARecordedRunReplaysToTheSamePointerStates) {
    for (bool useFrames : {false, true}) {
        SCOPED_TRACE(useFrames ? "frames" : "times");
        InputScene live;
        // Attached to the live input system and started before the first frame, so that recorded
        // times and frames count from the same origin as the replay.
        InputRecorder recorder(live.input);
        recorder.SetUseFrames(useFrames);
        recorder.Start();
        // A finger that presses, drags in small moves and lets go, pushed between frames.
        for (int i = 0; i < 60; ++i) {
            if (i == 3) live.Push(PointerEvent::Kind::Down, 50, 60);
            // Moves on the even frames 4 to 38, along the line that the release at frame 40 ends:
            // 50 + 40 = 90 and 60 + 2 * 40 = 140.
            if (i > 3 && i < 40 && i % 2 == 0) live.Push(PointerEvent::Kind::Move, 50.0f + i, 60.0f + 2 * i);
            if (i == 40) live.Push(PointerEvent::Kind::Up, 90, 140);
            if (i == 45) live.Push(PointerEvent::Kind::Down, 10, 10);
            if (i == 46) live.Push(PointerEvent::Kind::Up, 10, 10);
            live.h.world.StepFrame(FRAME_TIMES[i % 6]);
        }
        ASSERT_FALSE(recorder.Track().empty());
        // Through JSON text and back, as a file would go.
        InputTrack track = InputTrack::Parse(recorder.ToJson().dump(), "recorded");
        EXPECT_EQ(track.size(), recorder.Track().size());
        // The live scene still exists while Replay builds its own, so two harnesses are alive
        // here, the newer one in use.
        EXPECT_EQ(Replay(track, 60), live.seen);
    }
}

TEST(Tracks, ScriptedDragExpandsAndReplaysIdentically) {
    const char* text = R"([
        {"type": "drag", "from": [270, 100], "to": [270, 700], "t": 0.1, "duration": 0.5, "steps": 10},
        {"frame": 50, "type": "down", "x": 5, "y": 6},
        {"frame": 52, "type": "up", "x": 5, "y": 6}
    ])";
    InputTrack track = InputTrack::Parse(text);
    // A drag becomes a down, its 10 moves and an up, 12 events; the two plain entries add one
    // each.
    EXPECT_EQ(track.size(), 12u + 2u);
    // The drag ends at 0.1 + 0.5 = 0.6 s, which these frame times reach at about the 29th frame,
    // so it is over before the press at frame 50. Eighty frames cover both.
    std::vector<Seen> first = Replay(track, 80), second = Replay(track, 80);
    EXPECT_EQ(first, second);
    int downs = 0;
    Vector3 last;
    for (const Seen& x : first) {
        downs += !x.fixed && x.down ? 1 : 0;
        // Only the drag's release comes while downs is 1; at the second release it is already 2,
        // so last keeps the end of the drag.
        if (!x.fixed && x.up && downs == 1) last = x.position;
    }
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(last, Vector3(270, 700, 0));
}

TEST(Tracks, AScaledTrackStandsStillWhileGameTimeDoes) {
    const InputTrack track = InputTrack::Parse(R"([{"t": 0.1, "type": "down", "x": 1, "y": 2},
                                                   {"frame": 30, "type": "up", "x": 1, "y": 2}])");
    // The track mixes an entry placed by time with one placed by frame, to show that the clock
    // setting holds back both.
    for (TrackClock clock : {TrackClock::Unscaled, TrackClock::Scaled}) {
        SCOPED_TRACE(clock == TrackClock::Scaled ? "scaled" : "unscaled");
        InputScene s;
        s.input.PlayTrack(track, clock);
        int64_t downFrame = -1, upFrame = -1;
        for (int i = 1; i <= 60; ++i) {
            // Frames 3 to 12 run at time scale 0. The scale is set before the step so that it
            // applies to that very frame.
            Time::SetTimeScale(i > 2 && i <= 12 ? 0.0f : 1.0f);  // ten frames of an advertisement
            s.h.world.StepFrame(1.0 / 60);
            if (Input::GetMouseButtonDown(0)) downFrame = i;
            if (Input::GetMouseButtonUp(0)) upFrame = i;
        }
        // Put back so that the next scene starts at normal speed.
        Time::SetTimeScale(1);
        const int paused = clock == TrackClock::Scaled ? 10 : 0;
        EXPECT_EQ(downFrame, 6 + paused);  // 0.1 s is the sixth frame
        // Track frames count from 0, so frame 30 is the 31st step; on the scaled clock the ten
        // paused frames make it the 41st.
        EXPECT_EQ(upFrame, 31 + paused);
    }
}

struct BadEntry {
    const char* entry;
    // The part of the log message that names the refused field.
    const char* field;
};

TEST(Tracks, BadEntriesAreLoggedByFieldAndSkipped) {
    // The first two entries show that exactly one of t and frame must be given: neither and both
    // are refused alike. Further down, 1e39 is finite as a double but too large for a float, and
    // 4294967295 does not fit a signed 32-bit integer.
    const BadEntry cases[] = {
        {R"({"type": "down", "x": 1, "y": 2})", "field 't'"},
        {R"({"t": 1, "frame": 2, "type": "down", "x": 1, "y": 2})", "field 't'"},
        {R"({"t": -1, "type": "down", "x": 1, "y": 2})", "field 't'"},
        {R"({"t": "soon", "type": "down", "x": 1, "y": 2})", "field 't'"},
        {R"({"frame": 1.5, "type": "down", "x": 1, "y": 2})", "field 'frame'"},
        {R"({"t": 1, "type": "tap", "x": 1, "y": 2})", "field 'type'"},
        {R"({"t": 1, "x": 1, "y": 2})", "field 'type'"},
        {R"({"t": 1, "type": "move", "y": 2})", "field 'x'"},
        {R"({"t": 1, "type": "move", "x": 1, "y": "top"})", "field 'y'"},
        {R"({"t": 1, "type": "up", "x": 1, "y": 2, "pointer": -1})", "field 'pointer'"},
        {R"({"t": 1, "type": "key", "key": "F13"})", "field 'key'"},
        {R"({"t": 1, "type": "drag", "to": [1, 2], "duration": 1})", "field 'from'"},
        {R"({"t": 1, "type": "drag", "from": [1], "to": [1, 2], "duration": 1})", "field 'from'"},
        {R"({"t": 1, "type": "drag", "from": [1, 2], "to": [1, 2]})", "field 'duration'"},
        {R"({"frame": 1, "type": "drag", "from": [1, 2], "to": [1, 2], "duration": 1})", "field 'frames'"},
        {R"({"t": 1, "type": "drag", "from": [1, 2], "to": [1, 2], "duration": 1, "steps": 0})",
         "field 'steps'"},
        // Numbers out of bounds: memory, sums and casts stay in range.
        {R"({"t": 1, "type": "drag", "from": [1, 2], "to": [1, 2], "duration": 1, "steps": 1000000000000})",
         "field 'steps'"},
        {R"({"frame": 9223372036854775807, "type": "down", "x": 1, "y": 2})", "field 'frame'"},
        {R"({"frame": 18446744073709551615, "type": "down", "x": 1, "y": 2})", "field 'frame'"},
        {R"({"frame": 1, "type": "drag", "from": [1, 2], "to": [1, 2], "frames": 9223372036854775807})",
         "field 'frames'"},
        {R"({"t": 1e300, "type": "down", "x": 1, "y": 2})", "field 't'"},
        {R"({"t": 1, "type": "down", "x": 1e39, "y": 2})", "field 'x'"},
        {R"({"t": 1, "type": "drag", "from": [1, -1e39], "to": [1, 2], "duration": 1})", "field 'from'"},
        {R"({"t": 1, "type": "up", "x": 1, "y": 2, "pointer": 4294967295})", "field 'pointer'"},
        {R"(42)", "field '(entry)'"},
    };
    for (const BadEntry& c : cases) {
        SCOPED_TRACE(c.entry);
        // A new harness for each case, so the log searched below holds no message from an earlier
        // one.
        testing_support::Harness h;
        // The bad entry comes first and a good one follows, so a size of 1 shows that parsing went
        // on after the refusal, and the message must name entry 0.
        std::string text = std::string("[") + c.entry + R"(, {"t": 0.5, "type": "down", "x": 3, "y": 4}])";
        InputTrack track = InputTrack::Parse(text, "level.json");
        ASSERT_EQ(track.size(), 1u);
        EXPECT_EQ(track.SkippedEntries(), 1);
        EXPECT_TRUE(h.log.Contains("Input track 'level.json': entry 0: " + std::string(c.field)));
        EXPECT_FALSE(h.log.Contains("entry 1"));
    }
}

TEST(Tracks, ATrackHoldsAtMostItsCapOfEvents) {
    testing_support::Harness h;
    // In the lists below, nlohmann::json turns pairs that start with a string into an object,
    // while {0, 0} becomes an array.
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 11; ++i)  // 10 002 events each: the tenth does not fit
        list.push_back({{"t", i},
                        {"type", "drag"},
                        {"from", {0, 0}},
                        {"to", {9, 9}},
                        {"duration", 1},
                        {"steps", 10000}});
    list.push_back({{"t", 20}, {"type", "down"}, {"x", 0}, {"y", 0}});
    const InputTrack track = InputTrack::FromJson(list, "long.json");
    EXPECT_LE(track.size(), InputTrack::MAX_EVENTS);
    // Entries 0 to 8 make 9 * 10002 = 90018 events. Entry 9 would bring 100020 and is refused
    // whole rather than cut short, and so is entry 10. The single down after them still fits, so
    // the skipped count stays at 2.
    EXPECT_EQ(track.SkippedEntries(), 2);
    ASSERT_FALSE(track.Problems().empty());
    EXPECT_NE(track.Problems()[0].find("entry 9: field 'steps'"), std::string::npos) << track.Problems()[0];
}

TEST(Tracks, UnreadableFilesGiveAnEmptyTrackThatPlaysNothing) {
    InputScene s;
    InputTrack missing = InputTrack::Load("/nonexistent/ropeslide/track.json");
    EXPECT_TRUE(missing.empty());
    EXPECT_TRUE(s.h.log.Contains("cannot open the file"));
    EXPECT_TRUE(InputTrack::Parse("[{\"t\": 1,", "broken").empty());
    // The text is 9 characters long, so the error is reported just past its end, at column 10.
    EXPECT_TRUE(s.h.log.Contains("Input track 'broken': not valid JSON at line 1, column 10"));
    // Brackets nested this deep must be stopped by the depth limit: 64 are allowed, and the 65th
    // is at column 65.
    EXPECT_TRUE(InputTrack::Parse(std::string(100000, '[') + std::string(100000, ']'), "deep").empty());
    EXPECT_TRUE(
        s.h.log.Contains("Input track 'deep': not valid JSON at line 1, column 65: nested deeper than 64"));
    // Valid JSON, but an object has to carry its entries under 'events'; only a bare array can do
    // without.
    EXPECT_TRUE(InputTrack::Parse("{\"steps\": []}", "wrong").empty());
    EXPECT_TRUE(s.h.log.Contains("field 'events'"));
    s.input.PlayTrack(missing);
    s.h.Frames(5, 0.02);
    EXPECT_EQ(s.Count(true, &Seen::held), 0);
    // An empty track still gets a player, which has nothing left to play.
    EXPECT_TRUE(s.input.Player()->IsDone());
}

TEST(Tracks, SaveAndLoadRoundTrip) {
    // Uses the object form with 'events', and holds one timed pointer entry and one key entry
    // placed by frame, so both kinds of event and both ways of placing them pass through the file.
    InputTrack track = InputTrack::Parse(
        R"({"events": [{"t": 0.25, "type": "down", "x": 1.5, "y": 2, "pointer": 2}, {"frame": 3, "type": "key", "key": "P", "down": false}]})");
    ASSERT_EQ(track.size(), 2u);
    std::string path = testing::TempDir() + "ropeslide_track_roundtrip.json";
    ASSERT_TRUE(track.Save(path));
    InputTrack back = InputTrack::Load(path);
    // Removed before the checks, so a failing one leaves no file behind.
    std::remove(path.c_str());
    EXPECT_EQ(back.ToJson(), track.ToJson());
    EXPECT_EQ(back.Events()[0].pointer.pointerId, 2);
    EXPECT_EQ(back.Events()[1].key.key, KeyCode::P);
}

}  // namespace
