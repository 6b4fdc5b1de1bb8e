#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// An RGBA image, rows top to bottom (as PNG stores them), straight alpha.
struct Sprite {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    // Slice borders (left, bottom, right, top) in pixels for sprites meant to
    // stretch, 0 for the others.
    int border[4] = {0, 0, 0, 0};
};

std::vector<Sprite> MakeSprites();
bool WritePng(const std::string& path, const Sprite& sprite);

}  // namespace assetgen
