#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "publisher/a_resources_manager.h"

// The SDK's sound clips by name: effects from "Sounds/Effects", music tracks
// from "Sounds/Musics", loaded when it is created.
class SoundResourcesManager : public AResourcesManager {
public:
    static constexpr const char* EFFECTS = "Sounds/Effects";
    static constexpr const char* MUSICS = "Sounds/Musics";

    std::map<std::string, std::shared_ptr<engine::AudioClip>> effects;
    std::map<std::string, std::shared_ptr<engine::AudioClip>> musics;

    void Awake() override;
};
