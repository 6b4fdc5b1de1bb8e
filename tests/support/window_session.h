#pragma once

#include <cstdlib>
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

}  // namespace testing_support
