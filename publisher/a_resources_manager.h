#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/audio/audio_clip.h"
#include "engine/resources/resource_cache.h"
#include "publisher/qv_behaviour.h"

// Base of the loaders that find assets by name: one asset, or every asset of
// a folder by its name, and a release of the assets nobody uses any more,
// asked of the engine once on the next frame however often it is requested.
class AResourcesManager : public QVBehaviour {
public:
    // T: engine::TextAsset, engine::AudioClip, engine::SpriteAsset or engine::Template.
    template <typename T>
    std::shared_ptr<T> Load(const std::string& path) const {
        if constexpr (std::is_same_v<T, engine::TextAsset>) {
            return engine::ResourceCache::LoadText(path);
        } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
            return engine::ResourceCache::LoadClip(path);
        } else if constexpr (std::is_same_v<T, engine::SpriteAsset>) {
            return engine::ResourceCache::LoadSprite(path);
        } else {
            static_assert(std::is_same_v<T, engine::Template>, "no loader for this asset type");
            return engine::ResourceCache::LoadTemplate(path);
        }
    }

    // Every asset of type T in the folder, by its name. T: engine::TextAsset or engine::AudioClip.
    template <typename T>
    std::map<std::string, std::shared_ptr<T>> LoadDictionary(const std::string& path) const {
        std::map<std::string, std::shared_ptr<T>> out;
        if constexpr (std::is_same_v<T, engine::TextAsset>) {
            for (auto& asset : engine::ResourceCache::LoadAllTexts(path))
                out.emplace(asset->name, asset);
        } else {
            static_assert(std::is_same_v<T, engine::AudioClip>, "no folder loader for this asset type");
            for (auto& clip : engine::ResourceCache::LoadAllClips(path))
                out.emplace(clip->name, clip);
        }
        DebugLog("[" + path + "] : " + std::to_string(out.size()) + " " +
                 QvGameObjectExtensions::TypeName(typeid(T).name()) + " load !");
        return out;
    }

    void UnloadUnusedAssets();
    bool NeedUnload() const { return _needUnload; }

    // Written only while the SDK settings' active log categories hold resource loading.
    static void DebugLog(std::string_view message);

    void Update() override;

protected:
    bool _needUnload = false;

private:
    int64_t requestFrame = 0;  // the frame that asked: the release waits for a later one
};
