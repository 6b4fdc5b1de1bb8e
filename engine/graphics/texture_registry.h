#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// CPU-side RGBA8 images known by id. Whoever makes an image (a font atlas, a
// sprite, a generated texture) adds it here; a graphics backend uploads an id
// the first time it is drawn and again when its version changes. Id 0 is a
// built-in 1x1 white image.
struct TextureImage {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows bottom to top
    uint32_t version = 0;
    bool linearFilter = true;
};

class TextureRegistry {
public:
    static uint32_t Add(TextureImage image);
    static const TextureImage* Get(uint32_t id);
    // Replaces the pixels of an existing id (bumps its version).
    static bool Update(uint32_t id, int width, int height, std::vector<uint8_t> rgba);
    // The same, copying into the image's own storage: a video's frames reuse it.
    static bool UpdatePixels(uint32_t id, int width, int height, const std::vector<uint8_t>& rgba);
    static uint32_t FindByName(const std::string& name);
    static size_t Count();
};

}  // namespace engine
