/*
 * Keeps a fixed pool of voices whose positions run on the game clock, and passes starts, stops,
 * pauses and mix changes on to a backend. StartVoice claims a slot, AfterUpdate advances each
 * voice and frees it at the end of its clip, and Release returns the slot. A voice whose backend
 * handle is -1 makes no sound but still advances and ends on time. Voices hold plain pointers to
 * their sources, so a source has to be stopped before it goes away.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

Audio::Audio(AudioBackendKind kind) {
    // The pool is not resized after this, so pointers to its voices stay valid.
    voices.resize(MAX_VOICES);
    if (kind == AudioBackendKind::Device) {
        std::string error;
        if (auto device = SdlAudioBackend::Open(&error)) {
            backend = std::move(device);
            return;
        }
        // Static, so the warning appears once per process even if several Audio objects fail to
        // open a device.
        static bool logged = false;
        if (!logged) {
            logged = true;
            Log::Warning("Audio device could not be opened (" + error + "); running without sound");
        }
    }
    auto null = std::make_unique<NullAudioBackend>();
    nullBackend = null.get();
    backend = std::move(null);
}

Audio::~Audio() {
    for (Voice& v : voices) {
        if (v.id >= 0) Release(v);
    }
}

Audio::Voice* Audio::FindVoice(int id) {
    // Free slots carry id -1, so searching for a negative id would return one of them as a match.
    if (id < 0) return nullptr;
    for (Voice& v : voices) {
        if (v.id == id) return &v;
    }
    return nullptr;
}

const Audio::Voice* Audio::FindVoice(int id) const {
    return const_cast<Audio*>(this)->FindVoice(id);
}

// Pan is the share of the direction that points to the listener's right, scaled by the spatial
// blend. A source 3 units right and 4 ahead is 5 away, giving 0.6, or 0.3 at a blend of 0.5.
// Sources almost on top of the listener stay centred, which avoids dividing by zero.
void Audio::Mix(const Voice& v, float& gain, float& pan) const {
    const AudioSource& s = *v.source;
    const AudioListener* listener = AudioListener::Active();
    gain = s.mute ? 0 : s.volume * v.volumeScale * masterVolume * (listener ? listener->volume : 1);
    gain *= s.SpatialGain();
    pan = 0;
    if (listener && s.spatialBlend > 0) {
        const Vector3 d = s.transform().GetPosition() - listener->transform().GetPosition();
        const float len = glm::length(d);
        if (len > 1e-4f)
            pan = glm::dot(d / len, listener->transform().Right()) * Mathf::Clamp01(s.spatialBlend);
    }
    gain = std::max(0.0f, gain);
}

// Returns the voice's id, or -1 when all slots are taken and none holds a one-shot. The clip must
// not be null, as its length is read at once.
int Audio::StartVoice(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float startSeconds,
                      bool loop, bool oneShot, float volumeScale) {
    Voice* slot = nullptr;
    for (Voice& v : voices) {
        if (v.id < 0) {
            slot = &v;
            break;
        }
    }
    if (!slot) {
        // Every voice is busy: the oldest one-shot makes room (a looping clip is never cut).
        for (Voice& v : voices) {
            if (v.oneShot && (!slot || v.order < slot->order)) slot = &v;
        }
        if (!slot) return -1;
        Release(*slot);
    }
    Voice& v = *slot;
    v.id = nextId++;
    v.source = &source;
    v.clip = clip;
    v.position = std::clamp<double>(startSeconds, 0, clip->Length());
    v.volumeScale = volumeScale;
    v.loop = loop;
    v.oneShot = oneShot;
    v.paused = false;
    v.fresh = true;
    v.order = nextOrder++;
    VoiceStart start;
    start.clip = clip.get();
    start.startSeconds = static_cast<float>(v.position);
    start.loop = loop;
    start.oneShot = oneShot;
    start.pitch = source.pitch;
    Mix(v, start.gain, start.pan);
    v.handle = backend->Start(start);
    // A voice started during a global pause has to wait with the others.
    if (allPaused && v.handle >= 0) backend->SetPaused(v.handle, true);
    return v.id;
}

// The backend received a plain clip pointer, so it is stopped before the shared reference is
// dropped. The source's mainVoice is not touched here; StopSource and AfterUpdate clear it
// themselves.
void Audio::Release(Voice& v) {
    if (v.handle >= 0) backend->Stop(v.handle);
    v.id = -1;
    v.handle = -1;
    v.source = nullptr;
    v.clip.reset();
}

void Audio::StopVoice(int id) {
    if (Voice* v = FindVoice(id)) Release(*v);
}

void Audio::StopSource(AudioSource& source) {
    for (Voice& v : voices) {
        if (v.id >= 0 && v.source == &source) Release(v);
    }
    source.mainVoice = -1;
}

void Audio::PauseSource(AudioSource& source, bool paused) {
    for (Voice& v : voices) {
        if (v.id < 0 || v.source != &source || v.paused == paused) continue;
        v.paused = paused;
        // During a global pause only the flag changes. SetPaused later resumes just the voices
        // whose own flag is clear.
        if (v.handle >= 0 && !allPaused) backend->SetPaused(v.handle, paused);
    }
}

// Looks at the voice's own pause flag only, so a global pause does not make a source read as
// silent.
bool Audio::SourceSounding(const AudioSource& source) const {
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& v) { return v.id >= 0 && v.source == &source && !v.paused; });
}

void Audio::SetPaused(bool value) {
    if (allPaused == value) return;
    allPaused = value;
    for (Voice& v : voices) {
        if (v.id >= 0 && v.handle >= 0 && !v.paused) backend->SetPaused(v.handle, value);
    }
}

int Audio::ActiveVoiceCount() const {
    return static_cast<int>(
        std::count_if(voices.begin(), voices.end(), [](const Voice& v) { return v.id >= 0; }));
}

void Audio::AfterUpdate(float, float unscaledDt) {
    for (Voice& v : voices) {
        if (v.id < 0) continue;
        if (v.fresh) {
            v.fresh = false;
        } else if (!v.paused && !allPaused) {
            // A negative pitch counts as 0, so the position never runs backwards.
            v.position += static_cast<double>(unscaledDt) * std::max(0.0f, v.source->pitch);
        }
        const double length = v.clip->Length();
        if (v.position >= length) {
            // A looping clip of 2 seconds that reaches 2.15 continues at 0.15, and fmod also copes
            // with a frame longer than the clip. An empty clip is released even when looping,
            // since fmod by zero gives no usable position.
            if (v.loop && length > 0) {
                v.position = std::fmod(v.position, length);
            } else {
                // The source may have moved on to a newer main voice, which must not be forgotten
                // when this one ends.
                if (v.source->mainVoice == v.id) v.source->mainVoice = -1;
                Release(v);
                continue;
            }
        }
        if (v.handle >= 0) {
            float gain, pan;
            Mix(v, gain, pan);
            backend->Set(v.handle, gain, pan, v.source->pitch);
        }
    }
}

// Without this AfterUpdate would read the pitch and volume of a source that no longer exists.
void Audio::OnComponentDestroyed(Component& component) {
    if (auto* s = dynamic_cast<AudioSource*>(&component)) StopSource(*s);
}

}  // namespace engine
