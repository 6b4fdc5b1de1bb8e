#pragma once

#include "engine/storage/key_value_store.h"

#include <string>
#include <string_view>

namespace engine {

// The game code's door to the key-value store: static calls forwarded to the
// current store. Without a store (none set, or SetStore(nullptr)) they go to
// an in-memory fallback store, so game code never crashes for want of one.
// A store that is destroyed while current unsets itself. Main thread only.
class PlayerPrefs {
public:
    static void SetStore(KeyValueStore* store);
    // If store is the current one, falls back to the in-memory store.
    static void Unset(const KeyValueStore* store);
    // The store calls go to: the one set, or the fallback.
    static KeyValueStore& Store();

    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0) { return Store().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    // Commits now; see KeyValueStore::Save.
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
