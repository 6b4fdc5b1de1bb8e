/*
 * Loads assets by extensionless path and shares them through one static map per asset type. A load
 * goes through Cached, which returns the stored pointer or runs a loader that finds the file with
 * Resources and builds the asset. Templates have a map of their own that is filled by
 * RegisterTemplate and never from disk. The maps are shared by the whole process and take no lock,
 * so calls from several threads need outside ordering.
 */
#include "engine/resources/resource_cache.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_clip.h"
#include "engine/resources/resources.h"
#include "engine/ui/sprite_loader.h"

namespace engine {
namespace {

template <typename T>
std::map<std::string, std::shared_ptr<T>, std::less<>>& Cache() {
    // Each T gets its own map, so one path can name both a text and a clip. std::less<> lets find
    // take a string_view without building a string.
    static std::map<std::string, std::shared_ptr<T>, std::less<>> cache;
    return cache;
}

std::map<std::string, std::shared_ptr<Template>, std::less<>>& Templates() {
    static std::map<std::string, std::shared_ptr<Template>, std::less<>> templates;
    return templates;
}

int& UnloadRunCount() {
    static int runs = 0;
    return runs;
}

// The resource file of path with the first of the extensions that exists, or "".
std::string FileOf(std::string_view path, std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        std::string full = Resources::Resolve(std::string(path) + ext);
        // The order of the extensions is their priority: the first that resolves wins.
        if (!full.empty()) return full;
    }
    return {};
}

std::string StemOf(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

template <typename T, typename Make>
std::shared_ptr<T> Cached(std::string_view path, Make make) {
    auto& cache = Cache<T>();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::shared_ptr<T> asset = make();
    // A failed load is not remembered, so a file that appears later is found by the next call, at
    // the price of a new disk lookup after every miss.
    if (asset) cache.emplace(std::string(path), asset);
    return asset;
}

// The resource paths (without extension) of the files in folder with that extension.
std::vector<std::string> PathsIn(std::string_view folder, std::string_view extension) {
    std::vector<std::string> out;
    for (const std::string& file : Resources::ListFolder(folder, extension)) {
        // "Sounds/click.wav" with ".wav" becomes "Sounds/click", the form the cache uses as its
        // key.
        out.push_back(file.substr(0, file.size() - extension.size()));
    }
    return out;
}

template <typename T>
int DropUnused() {
    int dropped = 0;
    auto& cache = Cache<T>();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 is the map's own reference, so nobody outside holds the asset. Erasing
        // invalidates the iterator, hence the step to the one erase returns.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++dropped;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace

std::shared_ptr<TextAsset> ResourceCache::LoadText(std::string_view path) {
    return Cached<TextAsset>(path, [&]() -> std::shared_ptr<TextAsset> {
        for (const char* ext : {".json", ".txt"}) {
            const std::string file = std::string(path) + ext;
            // Asked first because Resources::LoadText logs a warning for a missing file, and a
            // miss here has to stay silent.
            if (!Resources::Exists(file)) continue;
            auto text = Resources::LoadText(file);
            // A .json that exists but cannot be read ends the search; the .txt is not tried in its
            // place.
            if (!text) return nullptr;
            return std::make_shared<TextAsset>(TextAsset{StemOf(path), std::move(*text)});
        }
        return nullptr;
    });
}

std::shared_ptr<AudioClip> ResourceCache::LoadClip(std::string_view path) {
    return Cached<AudioClip>(path, [&]() -> std::shared_ptr<AudioClip> {
        const std::string full = FileOf(path, {".wav"});
        return full.empty() ? nullptr : AudioClip::LoadWav(full, StemOf(path));
    });
}

std::shared_ptr<SpriteAsset> ResourceCache::LoadSprite(std::string_view path) {
    return Cached<SpriteAsset>(path, [&]() -> std::shared_ptr<SpriteAsset> {
        const std::string full = FileOf(path, {".png"});
        if (full.empty()) return nullptr;
        const uint32_t id = SpriteLoader::Load(full, std::string(path));
        // An id of 0 counts as a failed load and gives null, so it is not cached.
        if (id == 0) return nullptr;
        return std::make_shared<SpriteAsset>(SpriteAsset{StemOf(path), id});
    });
}

std::shared_ptr<Template> ResourceCache::LoadTemplate(std::string_view path) {
    auto& templates = Templates();
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<TextAsset>> ResourceCache::LoadAllTexts(std::string_view folder) {
    std::vector<std::shared_ptr<TextAsset>> out;
    std::vector<std::string> paths = PathsIn(folder, ".json");
    for (std::string& p : PathsIn(folder, ".txt"))
        paths.push_back(std::move(p));
    // Both lists arrive sorted, but joined they are not: a, c from .json and b from .txt must come
    // out as a, b, c.
    std::sort(paths.begin(), paths.end());
    for (const std::string& p : paths) {
        if (auto asset = LoadText(p)) out.push_back(std::move(asset));
    }
    return out;
}

std::vector<std::shared_ptr<AudioClip>> ResourceCache::LoadAllClips(std::string_view folder) {
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const std::string& p : PathsIn(folder, ".wav")) {
        if (auto clip = LoadClip(p)) out.push_back(std::move(clip));
    }
    return out;
}

void ResourceCache::RegisterTemplate(std::string path, Template tmpl) {
    // Registering a path again replaces its template for later loads; callers that already hold
    // the old one keep it alive.
    Templates()[std::move(path)] = std::make_shared<Template>(std::move(tmpl));
}

int ResourceCache::CountTemplates(std::string_view pathPrefix) {
    int n = 0;
    // Stops at the first gap: with 0, 1 and 3 registered the result is 2.
    while (LoadTemplate(std::string(pathPrefix) + std::to_string(n)))
        ++n;
    return n;
}

int ResourceCache::UnloadUnusedAssets() {
    ++UnloadRunCount();
    // Sprites and templates are not touched here; they stay until Clear.
    return DropUnused<TextAsset>() + DropUnused<AudioClip>();
}

int ResourceCache::UnloadRuns() {
    return UnloadRunCount();
}

void ResourceCache::Clear() {
    // Only the cache's references go: an asset still held elsewhere lives on, and the next load of
    // its path builds a second one. The count of unload runs is kept.
    Cache<TextAsset>().clear();
    Cache<AudioClip>().clear();
    Cache<SpriteAsset>().clear();
    Templates().clear();
}

}  // namespace engine
