#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Writes RGBA8 pixels as a PNG; bottomUp when row 0 is the bottom row (GL's
// order). Logs and returns false when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomUp);

}  // namespace engine
