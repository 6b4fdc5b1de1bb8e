#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/template.h"

namespace engine {

class AudioClip;

// A text asset: the file's stem and its whole text (".json" or ".txt").
struct TextAsset {
    std::string name;
    std::string text;
};

// A sprite asset: a picture registered in the texture registry under its path.
struct SpriteAsset {
    std::string name;
    uint32_t textureId = 0;
};

// Assets by resource path without the extension ("Sounds/Effects/click",
// "I18n/EN", "Maps/Map3"), as game code loads them by name. Clips and texts
// are read from the assets folders once and shared until nobody but the
// cache holds them and UnloadUnusedAssets runs; templates are registered
// by the content that builds them; sprites stay in the texture registry.
class ResourceCache {
public:
    // The asset at path, or null when there is none (no log line: callers say what was missing).
    static std::shared_ptr<TextAsset> LoadText(std::string_view path);
    static std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    static std::shared_ptr<SpriteAsset> LoadSprite(std::string_view path);
    static std::shared_ptr<Template> LoadTemplate(std::string_view path);

    // Every asset of that kind directly in the folder, sorted by name.
    static std::vector<std::shared_ptr<TextAsset>> LoadAllTexts(std::string_view folder);
    static std::vector<std::shared_ptr<AudioClip>> LoadAllClips(std::string_view folder);

    // A template that LoadTemplate(path) hands out from now on.
    static void RegisterTemplate(std::string path, Template tmpl);
    // How many of path + "0", path + "1", ... are registered without a gap.
    static int CountTemplates(std::string_view pathPrefix);

    // Drops every cached clip and text that only the cache still holds;
    // returns how many went.
    static int UnloadUnusedAssets();
    // How often UnloadUnusedAssets ran in this process.
    static int UnloadRuns();

    // Forgets every cached asset and registered template (a fresh run in tests).
    static void Clear();
};

}  // namespace engine
