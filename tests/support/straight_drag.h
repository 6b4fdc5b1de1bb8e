#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

// The careless player's line: from where a level's solution presses to draw (after any taps it
// makes first) straight to where it lets go at the far pole, at a steady pace, missing the pegs
// the solution goes over. What the solution does after the rope (a shooting stage's stick) is
// left out too.
inline nlohmann::json StraightDrag(const nlohmann::json& solution) {
    // The drawing is the first press that moves; it ends where that press lets go.
    nlohmann::json from = solution.front(), to = solution.back();
    bool moved = false;
    for (const nlohmann::json& e : solution) {
        const std::string type = e.value("type", "");
        if (type == "down") {
            from = e;
        } else if (type == "move") {
            moved = true;
        } else if (type == "up" && moved) {
            to = e;
            break;
        }
    }
    const double x0 = from["x"], y0 = from["y"], x1 = to["x"], y1 = to["y"];
    nlohmann::json track = nlohmann::json::array();
    track.push_back({{"t", 0.5}, {"type", "down"}, {"x", x0}, {"y", y0}});
    const int steps = 70;
    for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        track.push_back(
            {{"t", 0.85 + 0.05 * i}, {"type", "move"}, {"x", x0 + (x1 - x0) * f}, {"y", y0 + (y1 - y0) * f}});
    }
    track.push_back({{"t", 0.85 + 0.05 * steps + 0.8}, {"type", "up"}, {"x", x1}, {"y", y1}});
    return track;
}

}  // namespace testing_support
