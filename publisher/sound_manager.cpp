/*
 * Plays named effects and one music track, each gated by the game's configuration and the player's
 * stored choice. The PlayEffect overloads fill a setup and pass it to _PlayEffect, which finds the
 * clip, applies the minimum interval and plays on a source kept per identity in a bounded map.
 * Music uses a single source created at the first permitted play; the last request is remembered
 * so that CheckStartStopMusic can start it once music is switched on. Awake has to run first, as
 * it creates the clip store.
 */
#include "publisher/sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/sound_resources_manager.h"

namespace {

constexpr const char* EFFECT_NOT_FOUND = "[SOUNDMANAGER] EFFECT NOT FOUND ";

const QVConfig* Config(const QVManager* hub) {
    return hub && hub->qvConfig ? hub->qvConfig.get() : nullptr;
}

// The member pointer selects the effects or the musics map, so one lookup serves both. A missing
// store and an unknown name both give null, which the callers log.
std::shared_ptr<engine::AudioClip> FindClip(
    const SoundResourcesManager* rc,
    std::map<std::string, std::shared_ptr<engine::AudioClip>> SoundResourcesManager::*clips,
    const std::string& name) {
    if (!rc) return nullptr;
    auto it = (rc->*clips).find(name);
    return it == (rc->*clips).end() ? nullptr : it->second;
}

// A stored 0/1 choice of the SDK store; 1 when there is no store.
bool Stored(const QVManager* hub, bool (QVDataManager::*get)() const) {
    const QVDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    return !data || (data->*get)();
}

}  // namespace

void SoundManager::Awake() {
    BaseManager::Awake();
    _rc = &AddGameObject<SoundResourcesManager>();
}

// The two conditions default in opposite ways: without a configuration effects are off, but
// without a data store the player's choice counts as on.
bool SoundManager::CanEffect() const {
    const QVManager* hub = qvManager();
    const QVConfig* config = Config(hub);
    return config && config->SoundEffect && Stored(hub, &QVDataManager::GetSoundEffect);
}

bool SoundManager::CanMusic() const {
    const QVManager* hub = qvManager();
    const QVConfig* config = Config(hub);
    return config && config->SoundMusic && Stored(hub, &QVDataManager::GetSoundMusic);
}

// ---- effects ------------------------------------------------------------------

void SoundManager::PlayEffect(const std::string& song, float volume, const std::string& key, float delta) {
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.key = key;
    setup.delta = delta;
    _PlayEffect(song, setup);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, const std::string& key,
                              float delta) {
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.key = key;
    setup.delta = delta;
    _PlayEffect(song, setup);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch, bool loop,
                              const std::string& key, float delta) {
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.loop = loop;
    setup.key = key;
    setup.delta = delta;
    _PlayEffect(song, setup);
}

void SoundManager::PlayEffect(const std::string& song, float volume, float pitch,
                              engine::Transform* spacialParent, float spacialMaxDistance, bool loop,
                              const std::string& key, float delta) {
    SoundEffectSetup setup;
    setup.volume = volume;
    setup.pitch = pitch;
    setup.spacialParent = spacialParent;
    setup.spacialMaxDistance = spacialMaxDistance;
    setup.loop = loop;
    setup.key = key;
    setup.delta = delta;
    _PlayEffect(song, setup);
}

void SoundManager::_PlayEffect(const std::string& song, const SoundEffectSetup& setup) {
    // Tested before the clip lookup, so a missing clip is not logged while effects are off.
    if (!CanEffect()) return;
    std::shared_ptr<engine::AudioClip> clip = FindClip(_rc.Get(), &SoundResourcesManager::effects, song);
    if (!clip) {
        engine::Log::Error(EFFECT_NOT_FOUND + song);
        return;
    }
    const std::string identity = song + setup.key;
    const float now = static_cast<float>(engine::Time::Now());
    // Drops a repeat that comes too soon. Played at 10 with delta 0.03, the identity is blocked
    // until 10.03: a call at 10.02 is ignored, one at 10.05 plays. With delta 0 it may play twice
    // at the same time value.
    if (SoundElement* cooling = Find(identity); cooling && cooling->time > now) return;

    SoundElement& element = ElementFor(identity, song);
    element.time = now + setup.delta;
    element.lastUse = ++plays;
    engine::AudioSource& source = *element.audioSource;
    source.volume = setup.volume;
    source.pitch = setup.pitch;
    // A null parent skips the 3D placement, so the longest overload also serves for flat sounds.
    if (engine::Transform* parent = setup.spacialParent.Get()) {
        source.transform().SetParent(parent, false);
        source.transform().SetLocalPosition({0, 0, 0});
        source.maxDistance = setup.spacialMaxDistance;
        source.spatialBlend = 1;
        source.rolloffMode = engine::AudioRolloffMode::Custom;
    }
    if (setup.loop) {
        source.clip = std::move(clip);
        source.loop = true;
        source.Play();
    } else {
        source.PlayOneShot(clip);
    }
}

SoundManager::SoundElement* SoundManager::Find(const std::string& identity) {
    auto it = _effects.find(identity);
    return it == _effects.end() ? nullptr : &it->second;
}

SoundManager::SoundElement& SoundManager::ElementFor(const std::string& identity, const std::string& song) {
    SoundElement* element = Find(identity);
    // A source placed under a 3D parent goes with that parent's scene: the
    // identity then gets a fresh one.
    if (element && element->audioSource) return *element;
    if (!element) {
        // Room is made before the insertion: a new entry starts with lastUse 0 and no source, so
        // MakeRoom would otherwise pick that very entry as the oldest.
        MakeRoom();
        element = &_effects[identity];
    }
    auto& source = AddGameObject<engine::AudioSource>("AudioSourceEffects-" + song);
    source.playOnAwake = false;
    // An entry whose source was destroyed only gets a new one here; the map does not grow, so
    // nothing is evicted.
    element->audioSource = &source;
    return *element;
}

void SoundManager::MakeRoom() {
    if (_effects.size() < MAX_EFFECTS) return;
    auto victim = _effects.end();
    for (auto it = _effects.begin(); it != _effects.end(); ++it) {
        const engine::AudioSource* s = it->second.audioSource.Get();
        if (s && s->loop && s->IsPlaying()) continue;  // a running loop is never cut
        // Picks the smallest lastUse among the candidates. With values 5, 9 and 12, where 5 is a
        // running loop, 9 goes. Entries whose source is already gone are candidates too.
        if (victim == _effects.end() || it->second.lastUse < victim->second.lastUse) victim = it;
    }
    // If all entries are running loops there is no candidate, and the first in key order goes so
    // that the map stays within MAX_EFFECTS.
    if (victim == _effects.end()) victim = _effects.begin();
    if (engine::AudioSource* s = victim->second.audioSource.Get()) engine::Destroy(&s->gameObject());
    _effects.erase(victim);
}

void SoundManager::PauseEffect(const std::string& song) {
    // An identity that was never played is ignored silently; the error is for one whose source is
    // gone or not looping.
    SoundElement* element = Find(song);
    if (!element) return;
    engine::AudioSource* source = element->audioSource.Get();
    if (source && source->loop) {
        source->Pause();
    } else {
        engine::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + song);
    }
}

void SoundManager::UnPauseEffect(const std::string& song) {
    SoundElement* element = Find(song);
    if (!element) return;
    engine::AudioSource* source = element->audioSource.Get();
    if (source && source->loop) {
        source->UnPause();
    } else {
        engine::Log::Error("[SOUNDMANAGER] EFFECT NOT FOUND OR NOT LOOPING " + song);
    }
}

void SoundManager::StopEffect(const std::string& song) {
    if (engine::AudioSource* source = GetEffectAudioSource(song)) source->Stop();
}

// Logs only when the identity is unknown. A known one whose source was destroyed gives null
// without a log line, so callers must test the result.
engine::AudioSource* SoundManager::GetEffectAudioSource(const std::string& song) {
    SoundElement* element = Find(song);
    if (!element) {
        engine::Log::Error(EFFECT_NOT_FOUND + song);
        return nullptr;
    }
    return element->audioSource.Get();
}

// ---- music ----------------------------------------------------------------------

void SoundManager::PlayMusic(const std::string& song, float volume) {
    // Recorded before the gate, so a request made while music is off is not lost.
    requestedMusic = song;
    requestedVolume = volume;
    if (!CanMusic()) return;
    if (!_audioSourceMusics) {
        auto& source = AddGameObject<engine::AudioSource>("AudioSourceMusics");
        source.playOnAwake = false;
        source.loop = true;
        _audioSourceMusics = &source;
    }
    std::shared_ptr<engine::AudioClip> clip = FindClip(_rc.Get(), &SoundResourcesManager::musics, song);
    if (!clip) {
        engine::Log::Error("[SOUNDMANAGER] MUSIC NOT FOUND " + song);
        // The source keeps the clip it had, so a wrong name does not silence music that is already
        // playing.
        return;
    }
    engine::AudioSource& source = *_audioSourceMusics;
    source.clip = std::move(clip);
    source.volume = volume;
    source.Play();
}

void SoundManager::PauseMusic() {
    if (engine::AudioSource* source = _audioSourceMusics.Get()) source->Pause();
}

void SoundManager::UnPauseMusic() {
    engine::AudioSource* source = _audioSourceMusics.Get();
    // Resuming needs the gate, or music the player switched off would come back; pausing does not.
    if (source && CanMusic()) source->UnPause();
}

void SoundManager::StopMusic() {
    // Forgets the request as well: if a track is asked for while music is off and then stopped,
    // switching music on with no source yet starts nothing.
    requestedMusic.clear();
    engine::AudioSource* source = _audioSourceMusics.Get();
    if (!source) return;
    source->Stop();
    source->clip = nullptr;
}

void SoundManager::CheckStartStopMusic() {
    engine::AudioSource* source = _audioSourceMusics.Get();
    if (!source) {
        // The game asked for its music while it was switched off: switching it
        // on starts that track now rather than at the next launch.
        if (!requestedMusic.empty() && Stored(qvManager(), &QVDataManager::GetSoundMusic))
            PlayMusic(requestedMusic, requestedVolume);
        return;
    }
    // Only the stored choice is read here; the configuration was already checked by PlayMusic
    // before it created the source.
    if (Stored(qvManager(), &QVDataManager::GetSoundMusic)) {
        source->UnPause();
    } else {
        source->Pause();
    }
}
