/*
 * Keeps the images in one vector whose index is the id; entries are added or changed in place and
 * not removed, so an id stays valid. Images creates the vector on first use with the white image
 * already in slot 0, and the methods all go through it.
 */
#include "engine/graphics/texture_registry.h"

namespace engine {
namespace {

std::vector<TextureImage>& Images() {
    static std::vector<TextureImage> images = [] {
        std::vector<TextureImage> v;
        v.push_back({"white", 1, 1, {255, 255, 255, 255}, 1, false});
        return v;
    }();
    return images;
}

}  // namespace

uint32_t TextureRegistry::Add(TextureImage image) {
    auto& images = Images();
    if (image.version == 0) image.version = 1;
    images.push_back(std::move(image));
    return static_cast<uint32_t>(images.size() - 1);
}

const TextureImage* TextureRegistry::Get(uint32_t id) {
    auto& images = Images();
    // The pointer leads into the vector, so a later Add may move the images and invalidate it.
    return id < images.size() ? &images[id] : nullptr;
}

bool TextureRegistry::Update(uint32_t id, int width, int height, std::vector<uint8_t> rgba) {
    auto& images = Images();
    // Id 0 is refused so that the built-in image stays white.
    if (id == 0 || id >= images.size()) return false;
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    images[id].width = width;
    images[id].height = height;
    images[id].rgba = std::move(rgba);
    ++images[id].version;
    return true;
}

bool TextureRegistry::UpdatePixels(uint32_t id, int width, int height, const std::vector<uint8_t>& rgba) {
    auto& images = Images();
    if (id == 0 || id >= images.size()) return false;
    if (rgba.size() != static_cast<size_t>(width) * height * 4) return false;
    images[id].width = width;
    images[id].height = height;
    images[id].rgba.assign(rgba.begin(), rgba.end());
    ++images[id].version;
    return true;
}

uint32_t TextureRegistry::FindByName(const std::string& name) {
    auto& images = Images();
    for (size_t i = 0; i < images.size(); ++i) {
        if (images[i].name == name) return static_cast<uint32_t>(i);
    }
    // An unknown name gives the white image's id; among duplicate names the one added first wins.
    return 0;
}

size_t TextureRegistry::Count() {
    return Images().size();
}

}  // namespace engine
