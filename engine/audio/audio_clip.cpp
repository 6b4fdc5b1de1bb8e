/*
 * Turns WAV data or ready samples into clips of 16-bit mono or stereo. LoadWav reads a file and
 * logs failures, while ParseWav works on bytes in memory and reports the reason through an
 * optional string. ParseWav walks the chunks, checks the format, then converts sample by sample
 * with ToS16. A failed parse or load yields a null pointer.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine {
namespace {

// WAV numbers are little-endian: the bytes 44 AC 00 00 in hex give 44100. The top byte is cast
// first because shifting a value of 128 or more by 24 would not fit a signed int.
uint32_t U32(const uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Eight-bit samples are unsigned with 128 as silence, so 0 becomes -32768 and 255 becomes 32512.
// The 24- and 32-bit integer cases keep the top two bytes and drop the rest.
int16_t ToS16(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::memcpy(&f, p, 4);
        // Clamping leaves NaN as it is, and converting NaN to an integer is undefined.
        if (!std::isfinite(f)) f = 0;
        return static_cast<int16_t>(std::clamp(f, -1.0f, 1.0f) * 32767.0f);
    }
    switch (bits) {
        case 8:
            return static_cast<int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16:
            return static_cast<int16_t>(U16(p));
        case 24:
            return static_cast<int16_t>(p[1] | (p[2] << 8));
        default:  // 32
            return static_cast<int16_t>(p[2] | (p[3] << 8));
    }
}

std::shared_ptr<AudioClip> Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::ParseWav(const std::vector<uint8_t>& bytes, const std::string& name,
                                               std::string* error) {
    const size_t n = bytes.size();
    const uint8_t* d = bytes.data();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");

    int format = 0, channels = 0, rate = 0, bits = 0, blockAlign = 0;
    bool haveFormat = false;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    // Requiring 8 bytes for the chunk header also keeps n - body below from wrapping around.
    while (at + 8 <= n) {
        const uint8_t* chunk = d + at;
        const size_t size = U32(chunk + 4);
        const size_t body = at + 8;
        const size_t available = std::min(size, n - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (available < 16) return Fail(error, "format chunk too short");
            format = U16(d + body);
            channels = U16(d + body + 2);
            rate = static_cast<int>(U32(d + body + 4));
            blockAlign = U16(d + body + 12);
            bits = U16(d + body + 14);
            if (format == 0xFFFE && available >= 26)
                format = U16(d + body + 24);  // extensible: the sub-format
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = d + body;
            dataSize = available;  // a cut-off file keeps what arrived
            // The walk ends at the sample data, so a format chunk that comes after it is not seen
            // and the parse fails.
            break;
        }
        // Chunks are padded to an even length: one of 5 bytes is followed by the next header 6
        // bytes after its body starts.
        at = body + size + (size & 1);
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!data) return Fail(error, "no data chunk");
    const bool isFloat = format == 3;
    if (format != 1 && !isFloat) return Fail(error, "unsupported encoding " + std::to_string(format));
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(error, "unsupported sample size " + std::to_string(bits));
    if (channels < 1 || rate < 1000 || rate > 384000) return Fail(error, "bad channel count or sample rate");
    const int bytesPerSample = bits / 8;
    // Raises a frame size too small for its samples, so neighbouring frames cannot overlap and the
    // division below never meets zero. For 16-bit stereo a stated 0 becomes 4.
    if (blockAlign < bytesPerSample * channels) blockAlign = bytesPerSample * channels;

    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = rate;
    // Beyond two channels only the first two are kept; stepping by blockAlign skips the others.
    clip->channels = std::min(channels, 2);
    // An incomplete last frame is dropped: 10 bytes at 4 per frame give 2 frames.
    const size_t frames = dataSize / blockAlign;
    clip->samples.resize(frames * clip->channels);
    for (size_t f = 0; f < frames; ++f) {
        const uint8_t* frame = data + f * blockAlign;
        for (int c = 0; c < clip->channels; ++c)
            clip->samples[f * clip->channels + c] = ToS16(frame + c * bytesPerSample, bits, isFloat);
    }
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip not found: " + path);
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    // Without a given name the clip takes the file name minus folder and extension.
    auto clip = ParseWav(bytes, name.empty() ? std::filesystem::path(path).stem().string() : name, &error);
    if (!clip) Log::Error("Audio clip could not be read: " + path + " (" + error + ")");
    return clip;
}

// Unusable settings are replaced instead of refused: a rate of 0 or less becomes 44100, and a
// channel count other than 2 becomes mono.
std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = sampleRate > 0 ? sampleRate : 44100;
    clip->channels = channels == 2 ? 2 : 1;
    clip->samples = std::move(samples);
    // Stereo needs complete pairs, so 5 samples are cut to 4.
    if (clip->samples.size() % clip->channels) clip->samples.pop_back();
    return clip;
}

}  // namespace engine
