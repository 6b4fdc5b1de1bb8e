#include "frame/stored_values.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/storage/player_prefs.h"
#include "frame/strings.h"

namespace {

// Whether the key holds an int (a text or a float reads as the default given).
bool HoldsInt(const char* key) {
    return engine::PlayerPrefs::GetInt(key, 0) == engine::PlayerPrefs::GetInt(key, 1);
}

// A key that must be there (required) and is not, or holds no int, is written
// with its fallback.
void Keep(const char* key, int fallback, int lo, int hi, bool required) {
    if (!engine::PlayerPrefs::HasKey(key)) {
        if (!required) return;
        engine::Log::Warning(std::string("Stored \"") + key + "\" is missing; using " +
                             std::to_string(fallback));
        engine::PlayerPrefs::SetInt(key, fallback);
        return;
    }
    if (!HoldsInt(key)) {
        // Every reader takes it as an int: a text here would read as 0.
        engine::Log::Warning(std::string("Stored \"") + key + "\" is not a whole number; using " +
                             std::to_string(fallback));
        engine::PlayerPrefs::SetInt(key, fallback);
        return;
    }
    const int stored = engine::PlayerPrefs::GetInt(key, fallback);
    const int kept = engine::Mathf::ClampInt(stored, lo, hi);
    if (kept == stored) return;
    engine::Log::Warning(std::string("Stored \"") + key + "\" of " + std::to_string(stored) +
                         " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) +
                         "); using " + std::to_string(kept));
    engine::PlayerPrefs::SetInt(key, kept);
}

}  // namespace

void StoredValues::Repair() {
    Keep(Strings::LEVEL, 1, 1, MAX_LEVEL, true);
    Keep(Strings::DIAMONDS, 0, 0, MAX_DIAMONDS, false);
    Keep(Strings::TOTALNUMBEROFSKINSBOUGHTWITHDIAMONDS, 0, 0, MAX_PAID_UNLOCKS, false);
}
