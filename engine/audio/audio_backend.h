#pragma once

namespace engine {

class AudioClip;

// What a backend is asked to start. Playback positions and lifetimes are kept
// by the Audio system on the game clock; a backend only makes (or notes) sound.
struct VoiceStart {
    const AudioClip* clip = nullptr;
    float startSeconds = 0;
    bool loop = false;
    bool oneShot = false;
    float gain = 1;
    float pan = 0;  // -1 left .. 1 right
    float pitch = 1;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // A handle for the other calls, or -1 when nothing could be started.
    virtual int Start(const VoiceStart& voice) = 0;
    virtual void Set(int handle, float gain, float pan, float pitch) = 0;
    virtual void SetPaused(int handle, bool paused) = 0;
    virtual void Stop(int handle) = 0;
};

}  // namespace engine
