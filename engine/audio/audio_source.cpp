/*
 * Turns play, pause and stop calls on a source into voice requests to the current Audio system,
 * and works out how loud distance makes the source. mainVoice holds the id of the clip's own
 * voice, while one-shots run as voices whose ids are not kept. pendingTime carries a start
 * position from SetTime to the next Play. Enabled listeners sit in one shared list, and
 * SpatialGain measures from its first entry.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::vector<AudioListener*>& Listeners() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}

// The static flag makes the warning appear once per run, however many sources ask.
Audio* SystemOrLog() {
    Audio* a = Audio::Current();
    static bool logged = false;
    if (!a && !logged) {
        logged = true;
        Log::Warning("No Audio system in this world; sounds are not played");
    }
    return a;
}

}  // namespace

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on '" + gameObject().name + "' has no clip to play");
        return;
    }
    Audio* a = SystemOrLog();
    if (!a || !IsActiveAndEnabled()) return;
    // Only the clip's previous voice is stopped here, so a repeated Play restarts it while
    // one-shots keep sounding.
    if (mainVoice >= 0) a->StopVoice(mainVoice);
    mainVoice = a->StartVoice(*this, clip, pendingTime, loop, false, 1);
    // The start position serves one play; the next Play begins at 0 unless SetTime is called
    // again.
    pendingTime = 0;
    paused = false;
    a->PauseSource(*this, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Log::Warning("AudioSource on '" + gameObject().name + "' was given no clip for a one-shot");
        return;
    }
    Audio* a = SystemOrLog();
    if (!a || !IsActiveAndEnabled()) return;
    a->StartVoice(*this, oneShotClip, 0, false, true, volumeScale);
}

void AudioSource::Stop() {
    paused = false;
    pendingTime = 0;
    if (Audio* a = Audio::Current()) a->StopSource(*this);
    mainVoice = -1;
}

void AudioSource::Pause() {
    paused = true;
    if (Audio* a = Audio::Current()) a->PauseSource(*this, true);
}

void AudioSource::UnPause() {
    paused = false;
    if (Audio* a = Audio::Current()) a->PauseSource(*this, false);
}

bool AudioSource::IsPlaying() const {
    const Audio* a = Audio::Current();
    return a && a->SourceSounding(*this);
}

float AudioSource::GetTime() const {
    if (const Audio* a = Audio::Current()) {
        if (const auto* v = a->FindVoice(mainVoice)) return static_cast<float>(v->position);
    }
    return pendingTime;
}

void AudioSource::SetTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    Audio* a = Audio::Current();
    if (a && mainVoice >= 0 && a->FindVoice(mainVoice)) {
        // Restart the clip from there; backends cannot seek a voice in place.
        const bool wasPaused = paused;
        pendingTime = seconds;
        Play();
        if (wasPaused) Pause();
        return;
    }
    pendingTime = seconds;
}

// With distances 1 to 5, a listener 3 away gives 1 - 2/4 = 0.5; a blend of 0.5 then lifts that to
// 1 - 0.5 * 0.5 = 0.75.
float AudioSource::SpatialGain() const {
    const float blend = Mathf::Clamp01(spatialBlend);
    if (blend <= 0) return 1;
    const AudioListener* listener = AudioListener::Active();
    if (!listener) return 1;  // no ears in the scene to measure from: leave it unattenuated
    const float d = glm::length(transform().GetPosition() - listener->transform().GetPosition());
    float g = 1;
    if (rolloffMode == AudioRolloffMode::Custom) {
        const float at = maxDistance > 0 ? Mathf::Clamp01(d / maxDistance) : 1;
        g = Mathf::Clamp01(customRolloff.Evaluate(at));
    } else if (d > minDistance)
        g = maxDistance > minDistance ? Mathf::Clamp01(1 - (d - minDistance) / (maxDistance - minDistance))
                                      : 0;
    return 1 + (g - 1) * blend;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

AudioListener* AudioListener::Active() {
    auto& l = Listeners();
    // The listener enabled earliest wins; when it is disabled, the next in the list takes over.
    return l.empty() ? nullptr : l.front();
}

void AudioListener::OnEnable() {
    Listeners().push_back(this);
}

void AudioListener::OnDisable() {
    std::erase(Listeners(), this);
}

}  // namespace engine
