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
// and wait up to ten seconds for the game's window (its id in $wid); the script
// stops with "no window" when none shows.
inline std::string StartAndFindWindow(const std::string& command) {
    return command +
           " &\npid=$!\n"
           "wid=\"\"\nfor _ in $(seq 1 100); do wid=$(xdotool search --name '^ropeslide$' 2>/dev/null | "
           "head -n 1); [ -n \"$wid\" ] && break; sleep 0.1; done\n"
           "[ -n \"$wid\" ] || { echo 'no window'; kill $pid; exit 1; }\n";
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
