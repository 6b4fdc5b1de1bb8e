#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: 16-bit interleaved samples at the file's rate. Clips are
// shared (std::shared_ptr) between the resource that loaded them and the
// sources that play them.
class AudioClip {
public:
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  // frames * channels

    int Frames() const { return channels > 0 ? static_cast<int>(samples.size() / channels) : 0; }
    float Length() const { return sampleRate > 0 ? static_cast<float>(Frames()) / sampleRate : 0; }

    // Reads a WAV file (PCM 8/16/24/32-bit or 32-bit float, any channel count;
    // more than two channels keep the first two). Null and a log line on a
    // missing or malformed file. The name defaults to the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path, const std::string& name = "");
    // The same from bytes in memory; `error` says why when null comes back.
    static std::shared_ptr<AudioClip> ParseWav(const std::vector<uint8_t>& bytes, const std::string& name,
                                               std::string* error = nullptr);
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples);

    // A device backend's converted copy of the samples, made on first play.
    mutable std::shared_ptr<void> deviceData;
};

}  // namespace engine
