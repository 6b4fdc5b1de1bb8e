#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class AudioSource;

enum class AudioBackendKind { Null, Device };

// The sound system. Voices (a source's clip or one of its one-shots) are
// kept here and advanced on the unscaled game clock, so a source's time and
// isPlaying read the same whether a device plays them or the null backend
// only notes them. Asking for the device falls back to null, with one log
// line, when no device opens.
class Audio : public EngineSystem {
public:
    explicit Audio(AudioBackendKind kind = AudioBackendKind::Null);
    ~Audio() override;

    float masterVolume = 1;

    AudioBackend& Backend() { return *backend; }
    // The recording backend when that is what runs, else null.
    NullAudioBackend* Null() { return nullBackend; }
    bool IsDevice() const { return nullBackend == nullptr; }

    // Pauses every voice (the app went to the background).
    void SetPaused(bool value);
    bool IsPaused() const { return allPaused; }
    int ActiveVoiceCount() const;

    void AfterUpdate(float scaledDt, float unscaledDt) override;
    void OnComponentDestroyed(Component& component) override;

    static Audio* Current() { return World::Current() ? World::Current()->GetSystem<Audio>() : nullptr; }
    static constexpr int MAX_VOICES = 64;

private:
    friend class AudioSource;
    struct Voice {
        int id = -1;  // -1 = free slot
        AudioSource* source = nullptr;
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        bool fresh = true;  // started this frame: not advanced yet
        int handle = -1;
        uint64_t order = 0;
    };

    int StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float startSeconds, bool loop,
                   bool oneShot, float volumeScale);
    void StopVoice(int id);
    void StopSource(AudioSource& source);
    void PauseSource(AudioSource& source, bool paused);
    bool SourceSounding(const AudioSource& source) const;
    Voice* FindVoice(int id);
    const Voice* FindVoice(int id) const;
    void Mix(const Voice& v, float& gain, float& pan) const;
    void Release(Voice& v);

    std::unique_ptr<AudioBackend> backend;
    NullAudioBackend* nullBackend = nullptr;
    std::vector<Voice> voices;
    int nextId = 1;
    uint64_t nextOrder = 1;
    bool allPaused = false;
};

}  // namespace engine
