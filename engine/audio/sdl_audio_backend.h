#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Sound through SDL2_mixer: one mixer channel per voice. Clips are converted
// to the device's format on first play and kept with the clip. Pitch is not
// applied by this backend (the mixer has no resampling per channel).
class SdlAudioBackend : public AudioBackend {
public:
    // Null (and `error` set) when no audio device could be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;

    const char* Name() const override { return "sdl_mixer"; }
    int Start(const VoiceStart& voice) override;
    void Set(int handle, float gain, float pan, float pitch) override;
    void SetPaused(int handle, bool paused) override;
    void Stop(int handle) override;

    static constexpr int CHANNELS = 48;

private:
    SdlAudioBackend() = default;
    // The channel a handle names while that voice still owns it, else -1.
    int ChannelOf(int handle) const;

    struct Channel {
        int generation = 0;
        void* offsetChunk = nullptr;  // a chunk that starts part-way into a clip
        int volume = -1;              // last values sent, so a steady voice costs no mixer calls
        int left = -1, right = -1;
    };
    std::vector<Channel> channels;
    int deviceRate = 44100;
    int deviceChannels = 2;
    unsigned short deviceFormat = 0;
    bool subsystemStarted = false;
};

}  // namespace engine
