#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/graphics/texture_registry.h"

namespace engine {

// Reads PNG (or any format stb_image knows) sprites into the texture registry.
class SpriteLoader {
public:
    // Decodes a file to RGBA rows bottom to top, as the registry keeps them.
    // False and a log line when the file is missing or not an image.
    static bool Decode(const std::string& path, TextureImage& out);
    // Registers the image under `name` (the file's stem when empty) and
    // returns its id; an image already registered under that name is reused.
    // A bad file gives 0 (plain white) and a log line.
    static uint32_t Load(const std::string& path, const std::string& name = "");
    // Loads every .png of a folder by file stem; returns how many loaded.
    // A sprites.json index in the folder ([{"name", "border": [l, b, r, t]}])
    // gives the slice borders of the sprites meant to stretch.
    static int LoadFolder(const std::string& folder);

    // Slice border (left, bottom, right, top, in pixels) recorded for a sprite; zero when none.
    static Vector4 SliceBorder(uint32_t textureId);
    static void SetSliceBorder(uint32_t textureId, Vector4 border);
};

}  // namespace engine
