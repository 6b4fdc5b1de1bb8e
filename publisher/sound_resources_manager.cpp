/*
 * Fills the effect and music maps from their two resource folders on waking.
 */
#include "publisher/sound_resources_manager.h"

void SoundResourcesManager::Awake() {
    AResourcesManager::Awake();
    effects = LoadDictionary<engine::AudioClip>(EFFECTS);
    musics = LoadDictionary<engine::AudioClip>(MUSICS);
}
