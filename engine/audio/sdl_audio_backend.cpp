/*
 * Plays voices on SDL_mixer channels. Open starts the audio subsystem and the mixer, then notes
 * the output format; Start converts a clip to that format once, plays it on a free channel and
 * returns a handle. Set, SetPaused and Stop go through ChannelOf, which turns away handles whose
 * channel has since been given to a newer voice.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// A clip in the device's format. The mixer chunk points into `bytes`.
struct DeviceClip {
    std::vector<Uint8> bytes;
    Mix_Chunk chunk{};
    int bytesPerFrame = 4;
    int rate = 44100;
};

std::shared_ptr<DeviceClip> Convert(const AudioClip& clip, int rate, int channels, Uint16 format) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format,
                          static_cast<Uint8>(channels), rate) < 0)
        return nullptr;
    auto out = std::make_shared<DeviceClip>();
    const size_t inBytes = clip.samples.size() * sizeof(int16_t);
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000
    // input bytes with a len_mult of 4 take 4000. The minimum of 4 keeps the buffer from being
    // empty for a tiny clip.
    out->bytes.resize(std::max<size_t>(inBytes * std::max(1, cvt.len_mult), 4));
    std::memcpy(out->bytes.data(), clip.samples.data(), inBytes);
    cvt.buf = out->bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return nullptr;
    out->bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : inBytes);
    out->bytesPerFrame = channels * SDL_AUDIO_BITSIZE(format) / 8;
    out->rate = rate;
    // Zero tells the mixer that it does not own the sample memory; the vector does.
    out->chunk.allocated = 0;
    // The pointer is taken after the last resize, since a resize may move the bytes.
    out->chunk.abuf = out->bytes.data();
    out->chunk.alen = static_cast<Uint32>(out->bytes.size());
    out->chunk.volume = MIX_MAX_VOLUME;
    return out;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    b->subsystemStarted = true;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        return nullptr;  // the destructor ends the subsystem
    }
    int freq = 0, ch = 0;
    Uint16 fmt = 0;
    // Clips are converted to what the mixer reports here, which need not be the values requested
    // above.
    Mix_QuerySpec(&freq, &fmt, &ch);
    b->deviceRate = freq;
    b->deviceChannels = ch;
    b->deviceFormat = fmt;
    Mix_AllocateChannels(CHANNELS);
    // A filled vector also tells the destructor that the mixer was opened and must be closed.
    b->channels.resize(CHANNELS);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    if (!channels.empty()) {
        // Playback halts before the offset chunks are deleted, because the mixer reads from them
        // while a channel plays.
        Mix_HaltChannel(-1);
        for (Channel& c : channels) {
            if (c.offsetChunk) delete static_cast<Mix_Chunk*>(c.offsetChunk);
        }
        Mix_CloseAudio();
    }
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The low 8 bits of a handle are the channel and the rest its generation: 773 is channel 5,
// generation 3. CHANNELS must stay within 256 for this to hold.
int SdlAudioBackend::ChannelOf(int handle) const {
    if (handle < 0) return -1;
    const int ch = handle & 0xFF;
    if (ch >= static_cast<int>(channels.size()) || channels[ch].generation != (handle >> 8)) return -1;
    return ch;
}

int SdlAudioBackend::Start(const VoiceStart& voice) {
    if (!voice.clip || voice.clip->samples.empty()) return -1;
    const AudioClip& clip = *voice.clip;
    // A failed conversion leaves deviceData null, so the next Start tries again.
    if (!clip.deviceData) clip.deviceData = Convert(clip, deviceRate, deviceChannels, deviceFormat);
    auto* dc = static_cast<DeviceClip*>(clip.deviceData.get());
    if (!dc) return -1;

    Mix_Chunk* chunk = &dc->chunk;
    Mix_Chunk* partial = nullptr;
    if (voice.startSeconds > 0) {
        // The cast drops part frames before the multiplication, so the offset falls on a frame
        // boundary: 0.5 s at 44100 Hz with 4-byte frames is 22050 * 4 = 88200.
        const size_t offset = static_cast<size_t>(voice.startSeconds * dc->rate) * dc->bytesPerFrame;
        if (offset >= dc->bytes.size()) return -1;
        // Only the chunk header is new; its samples are still the clip's converted bytes.
        partial = new Mix_Chunk{0, dc->bytes.data() + offset, static_cast<Uint32>(dc->bytes.size() - offset),
                                MIX_MAX_VOLUME};
        chunk = partial;
    }
    const int ch = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (ch < 0 || ch >= static_cast<int>(channels.size())) {
        delete partial;
        return -1;
    }
    Channel& c = channels[ch];
    // The channel has moved on to the new chunk, so the header left by its previous voice can go.
    if (c.offsetChunk) delete static_cast<Mix_Chunk*>(c.offsetChunk);
    c.offsetChunk = partial;
    c.volume = c.left = c.right = -1;  // a new voice on the channel: send its values afresh
    // The new generation makes older handles to this channel stale. 23 bits shifted up by 8 still
    // fit a positive int, leaving -1 free to mean failure.
    c.generation = (c.generation + 1) & 0x7FFFFF;
    const int handle = (c.generation << 8) | ch;
    Set(handle, voice.gain, voice.pan, voice.pitch);
    return handle;
}

void SdlAudioBackend::Set(int handle, float gain, float pan, float) {
    const int ch = ChannelOf(handle);
    if (ch < 0) return;
    Channel& c = channels[ch];
    const int volume = static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    if (volume != c.volume) {
        Mix_Volume(ch, volume);
        c.volume = volume;
    }
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // Panning only lowers the far side: a pan of 0.5 gives left 127 and right 255, and the centre
    // gives 255 on both.
    const int left = static_cast<int>(255 * std::min(1.0f, 1 - p));
    const int right = static_cast<int>(255 * std::min(1.0f, 1 + p));
    if (left != c.left || right != c.right) {
        Mix_SetPanning(ch, static_cast<Uint8>(left), static_cast<Uint8>(right));
        c.left = left;
        c.right = right;
    }
}

void SdlAudioBackend::SetPaused(int handle, bool paused) {
    const int ch = ChannelOf(handle);
    if (ch < 0) return;
    if (paused) {
        Mix_Pause(ch);
    } else {
        Mix_Resume(ch);
    }
}

void SdlAudioBackend::Stop(int handle) {
    const int ch = ChannelOf(handle);
    if (ch >= 0) Mix_HaltChannel(ch);
}

}  // namespace engine
