/*
 * Hands the authored song and volume to the hub's sound manager at scene start, and does nothing
 * when there is no hub or sound manager.
 */
#include "publisher/background_music.h"

#include "publisher/qv_manager.h"
#include "publisher/sound_manager.h"

void BackgroundMusic::Start() {
    QVManager* hub = QVManager::instance.Get();
    if (SoundManager* sound = hub ? hub->soundManager.Get() : nullptr) sound->PlayMusic(song, volume);
}
