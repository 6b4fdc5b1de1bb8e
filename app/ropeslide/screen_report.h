#pragma once

#include <string>

// What a screenshot shows, for the window test: the phase of the level, the
// screen rectangles of the world texts, of the tower and of the HUD, and the
// colour the ground is drawn in where it meets the bottom edge. Pixels from
// the top-left. Written as JSON beside the screenshot.
bool WriteScreenReport(const std::string& path);
