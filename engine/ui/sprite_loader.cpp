/*
 * Decodes image files with stb_image, flips them and registers them by name, and keeps a side
 * table of slice borders keyed by texture id. LoadFolder drives the rest: it registers the .png
 * files through Load, then applies sprites.json. The index has to come last because it finds
 * sprites by their registered names. A file that cannot be decoded is logged and skipped without
 * stopping the others.
 */
#include "engine/ui/sprite_loader.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"

// Static, so a second copy of the decoder elsewhere in the engine cannot clash with this one.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace engine {
namespace {

std::unordered_map<uint32_t, Vector4>& Borders() {
    // Built on the first call, so it is ready even if a static initialiser elsewhere records a
    // border.
    static std::unordered_map<uint32_t, Vector4> borders;
    return borders;
}

// Reads the slice borders of a folder's index; a missing or broken index only means no borders.
void ReadIndex(const std::filesystem::path& folder) {
    const std::filesystem::path index = folder / "sprites.json";
    std::ifstream in(index);
    if (!in) return;
    // Exceptions are off here: malformed text gives a discarded value, which is not an array and
    // so ends at the warning below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_array()) {
        Log::Warning("Sprite index is not a JSON list: " + index.string());
        return;
    }
    for (const auto& entry : j) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) continue;
        const auto b = entry.value("border", nlohmann::json::array());
        if (!b.is_array() || b.size() != 4) continue;
        Vector4 border;
        for (int i = 0; i < 4; ++i)
            border[i] = b[i].is_number() ? b[i].get<float>() : 0.0f;
        // Names with no registered texture give id 0 and are passed over.
        if (uint32_t id = TextureRegistry::FindByName(entry["name"].get<std::string>()))
            SpriteLoader::SetSliceBorder(id, border);
    }
}

}  // namespace

Vector4 SpriteLoader::SliceBorder(uint32_t textureId) {
    auto it = Borders().find(textureId);
    return it == Borders().end() ? Vector4(0, 0, 0, 0) : it->second;
}

void SpriteLoader::SetSliceBorder(uint32_t textureId, Vector4 border) {
    if (textureId != 0) Borders()[textureId] = border;
}

bool SpriteLoader::Decode(const std::string& path, TextureImage& out) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        Log::Warning("Sprite could not be read: " + path + " (" + (why ? why : "unknown error") + ")");
        return false;
    }
    out.width = w;
    out.height = h;
    out.rgba.resize(static_cast<size_t>(w) * h * 4);
    const size_t row = static_cast<size_t>(w) * 4;
    // stb_image returns the top row first, so rows are copied in reverse: with h = 3, output row 0
    // comes from pixel row 2.
    for (int y = 0; y < h; ++y)
        std::memcpy(out.rgba.data() + y * row, pixels + (h - 1 - y) * row, row);
    stbi_image_free(pixels);
    return true;
}

uint32_t SpriteLoader::Load(const std::string& path, const std::string& name) {
    const std::string key = name.empty() ? std::filesystem::path(path).stem().string() : name;
    // Returns before touching the file, so paths with the same stem share the image that came
    // first: after a/coin.png, loading b/coin.png gives the first one's id.
    if (uint32_t existing = TextureRegistry::FindByName(key)) return existing;
    TextureImage image;
    if (!Decode(path, image)) return 0;
    image.name = key;
    image.linearFilter = true;
    return TextureRegistry::Add(std::move(image));
}

int SpriteLoader::LoadFolder(const std::string& folder) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".png") files.push_back(entry.path());
    }
    if (ec) {
        Log::Warning("Sprite folder could not be read: " + folder);
        return 0;
    }
    // Directory order is unspecified; sorting makes the registration order repeatable.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& f : files) {
        if (Load(f.string()) != 0) ++loaded;
    }
    ReadIndex(folder);
    return loaded;
}

}  // namespace engine
