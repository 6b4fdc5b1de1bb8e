/*
 * Turns a block of RGBA8 pixels in memory into a PNG file through stb_image_write, whose
 * implementation is compiled here, and logs the outcome either way.
 */
#include "engine/graphics/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba, bool bottomUp) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("Screenshot " + path + " not written: empty image");
        return false;
    }
    stbi_flip_vertically_on_write(bottomUp ? 1 : 0);
    int ok = stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4);
    // The flip flag is global to stb, so it goes back to 0 for later writers.
    stbi_flip_vertically_on_write(0);
    if (!ok) {
        Log::Error("Screenshot " + path + " not written: cannot write the file");
        return false;
    }
    Log::Info("Screenshot written: " + path);
    return true;
}

}  // namespace engine
