/*
 * Opens the store before publishing it to PlayerPrefs, and closes it before withdrawing it on
 * destruction.
 */
#include "engine/storage/store_system.h"

#include "engine/storage/player_prefs.h"

namespace engine {

StoreSystem::StoreSystem(const std::string& path) {
    store.Open(path);
    PlayerPrefs::SetStore(&store);
}

StoreSystem::~StoreSystem() {
    store.Close();
    PlayerPrefs::Unset(&store);
}

}  // namespace engine
