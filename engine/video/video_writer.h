#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Writes a short MP4 video (MPEG-4 part 2) from RGBA frames (rows top to
// bottom) that `draw` fills in turn: for videos the project makes itself at
// build time. The output is the same for the same frames.
bool WriteVideo(const std::string& path, int width, int height, int fps, int frameCount,
                const std::function<void(int frame, std::vector<uint8_t>& rgba)>& draw,
                std::string* error = nullptr);

}  // namespace engine
