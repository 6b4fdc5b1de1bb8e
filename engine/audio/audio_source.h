#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/tween/animation_curve.h"

namespace engine {

// Plays clips from an object. Play restarts the source's clip; PlayOneShot
// layers a clip on top without touching it (each call its own voice, so they
// overlap). With spatialBlend 1 the volume falls off linearly from
// minDistance to silence at maxDistance from the AudioListener and pans by
// side; 0 is plain 2D, values between mix the two. Disabling the source or
// its object stops it. A play without a clip logs and plays nothing.
// With the custom roll-off the gain is customRolloff sampled at the distance
// as a fraction of maxDistance (0 at the listener, 1 at maxDistance and beyond).
enum class AudioRolloffMode { Linear, Custom };

class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Linear;
    AnimationCurve customRolloff = AnimationCurve::Linear(0, 1, 1, 0);

    void Play();
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1);
    void Stop();
    void Pause();
    void UnPause();
    // The clip or any of its one-shots is sounding (a paused source is not).
    bool IsPlaying() const;
    bool IsPaused() const { return paused; }
    // Playback position of the source's clip, seconds.
    float GetTime() const;
    void SetTime(float seconds);

    float GetVolume() const { return volume; }
    void SetVolume(float v) { volume = v; }

    // The gain distance and blend give at this moment (for the listener in the scene).
    float SpatialGain() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Audio;
    int mainVoice = -1;  // Audio voice id of the clip, -1 when none
    bool paused = false;
    float pendingTime = 0;  // SetTime before Play starts there
};

// Where the ears are (usually on the camera). The first enabled one counts.
class AudioListener : public Behaviour {
public:
    float volume = 1;
    static AudioListener* Active();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
