#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

// Helpers for the tests that drive the game in a real window under Xvfb.
namespace testing_support {

// Whether a command-line tool is on the PATH.
inline bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Shell lines that start `command` in the background (its process id in $pid)
// and wait up to a minute (a busy machine starts slowly) for the game's window
// (its id in $wid); the script stops with "no window" when none shows.
inline std::string StartAndFindWindow(const std::string& command) {
    return command +
           " &\npid=$!\n"
           "wid=\"\"\nfor _ in $(seq 1 600); do wid=$(xdotool search --name '^ropeslide$' 2>/dev/null | "
           "head -n 1); [ -n \"$wid\" ] && break; sleep 0.1; done\n"
           "[ -n \"$wid\" ] || { echo 'no window'; kill $pid; exit 1; }\n";
}

// The game takes its input once a frame, so on a slow frame (a busy machine, a
// sanitizer build) two quick actions land in the same frame: the second press
// hides the first, a move after a press moves where it pressed. Scripts wait
// for frames to pass between actions instead of sleeping a fixed time; the
// frames are seen through screenshots the game takes at fixed frames.
//
// Arguments for the game that take a screenshot into `folder` every `every`
// frames from frame `first` on, `count` of them: the script's frame marks.
inline std::string FrameMarkArgs(const std::string& folder, int first, int every = 10, int count = 600) {
    std::ostringstream s;
    for (int i = 0; i < count; ++i) {
        const int frame = first + i * every;
        s << " --screenshot-at " << frame << " \"" << folder << "/mark-" << frame << ".png\"";
    }
    return s.str();
}

// The shell function `settle`: waits (a minute at most) until two frame marks
// were taken after it was called, so that everything sent before it has been
// through at least one whole frame. Fails when the game stops taking frames.
inline std::string SettleFunction(const std::string& folder) {
    return "marks() { ls \"" + folder +
           "\" 2>/dev/null | grep -c '^mark-'; }\n"
           "settle() { m0=$(marks); for _ in $(seq 1 1200); do [ \"$(marks)\" -ge $((m0 + 2)) ] && return 0; "
           "sleep 0.05; done; echo 'the game took no more frames'; return 1; }\n";
}

// A left click at a window point (pixels from the top left).
inline std::string ClickAt(int x, int y) {
    return "xdotool mousemove --window \"$wid\" " + std::to_string(x) + " " + std::to_string(y) +
           " mousedown 1; sleep 0.1; xdotool mouseup 1\n";
}

// Shell lines that replay a level file's pointer track (origin bottom left,
// times in seconds) in a window `windowHeight` pixels high.
inline std::string ReplayTrack(const nlohmann::json& track, int windowHeight = 960) {
    std::ostringstream s;
    double last = 0;
    for (const auto& e : track) {
        const double t = e.value("t", last);
        if (t > last) s << "sleep " << (t - last) << "\n";
        last = t;
        const int x = static_cast<int>(e.value("x", 0.0));
        const int y = windowHeight - static_cast<int>(e.value("y", 0.0));
        const std::string type = e.value("type", "move");
        s << "xdotool mousemove --window \"$wid\" " << x << " " << y;
        if (type == "down") s << " mousedown 1";
        if (type == "up") s << " mouseup 1";
        s << "\n";
    }
    return s.str();
}

}  // namespace testing_support
