#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/core/ref.h"
#include "publisher/base_manager.h"
#include "publisher/qv_behaviour.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class SoundResourcesManager;

// The SDK's sound: effects by name, each identity (name + key) with its own
// reusable source and a minimum interval between plays, optionally placed in
// 3D; and one looping music track. Effects obey the settings' SoundEffect
// switch and the stored "SOUNDEFFECT" choice, music SoundMusic and "SOUNDMUSIC".
class SoundManager : public BaseManager {
public:
    struct SoundElement {
        engine::Ref<engine::AudioSource> audioSource;
        float time = 0;        // game time before which this identity does not play again
        uint64_t lastUse = 0;  // which identity makes room when the list is full
    };

    struct SoundEffectSetup {
        float delta = 0.03f;
        std::string key;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        engine::Ref<engine::Transform> spacialParent;
        float spacialMaxDistance = 10;
    };

    // Identities kept at most; the least recently played one that is not
    // looping makes room for a new one.
    static constexpr size_t MAX_EFFECTS = 64;

    void PlayEffect(const std::string& song, float volume = 1, const std::string& key = "",
                    float delta = 0.03f);
    void PlayEffect(const std::string& song, float volume, float pitch, const std::string& key, float delta);
    void PlayEffect(const std::string& song, float volume, float pitch, bool loop, const std::string& key,
                    float delta);
    void PlayEffect(const std::string& song, float volume, float pitch, engine::Transform* spacialParent,
                    float spacialMaxDistance, bool loop, const std::string& key, float delta);

    // These act on the identity played with an empty key.
    void PauseEffect(const std::string& song);
    void UnPauseEffect(const std::string& song);
    void StopEffect(const std::string& song);
    engine::AudioSource* GetEffectAudioSource(const std::string& song);

    void PlayMusic(const std::string& song, float volume);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();
    // After the music switch: resumes or pauses the music at once by the stored choice.
    void CheckStartStopMusic();

    engine::AudioSource* MusicSource() const { return _audioSourceMusics.Get(); }
    SoundResourcesManager* Resources() const { return _rc.Get(); }
    size_t EffectCount() const { return _effects.size(); }

    // A new child object named name (the type's name when empty) carrying a new T.
    template <typename T>
    T& AddGameObject(const std::string& name = "");

    void Awake() override;

private:
    void _PlayEffect(const std::string& song, const SoundEffectSetup& setup);
    bool CanMusic() const;
    bool CanEffect() const;
    // The stored element of identity, made (and room made for it) when missing or its source is gone.
    SoundElement& ElementFor(const std::string& identity, const std::string& song);
    void MakeRoom();
    SoundElement* Find(const std::string& identity);

    engine::Ref<engine::AudioSource> _audioSourceMusics;
    std::map<std::string, SoundElement> _effects;
    engine::Ref<SoundResourcesManager> _rc;
    uint64_t plays = 0;
    // The track the game asked for while music was off: the music switch starts it.
    std::string requestedMusic;
    float requestedVolume = 1;
};

template <typename T>
T& SoundManager::AddGameObject(const std::string& name) {
    return QvGameObjectExtensions::AddGameObject<T>(gameObject(), name);
}
