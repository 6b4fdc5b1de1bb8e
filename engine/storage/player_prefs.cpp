/*
 * Keeps one process-wide pointer to the current store, which is not owned here; while it is null,
 * calls reach a function-local static store built on first use.
 */
#include "engine/storage/player_prefs.h"

namespace engine {
namespace {

KeyValueStore* current = nullptr;

KeyValueStore& Fallback() {
    static KeyValueStore fallback;  // never opened: memory only
    return fallback;
}

}  // namespace

void PlayerPrefs::SetStore(KeyValueStore* store) { current = store; }

void PlayerPrefs::Unset(const KeyValueStore* store) {
    if (current == store) current = nullptr;
}

KeyValueStore& PlayerPrefs::Store() { return current ? *current : Fallback(); }

}  // namespace engine
