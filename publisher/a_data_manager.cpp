/*
 * Turns each logical key into a physical one through GetKey and passes the call on to the player
 * preferences. Bools travel as ints and 64-bit values as text, so their setters go through the int
 * and string ones.
 */
#include "publisher/a_data_manager.h"

#include <charconv>

std::string ADataManager::GetKey(std::string_view key) const {
    // With prefix "save_" and version 2, "gold" is stored as "save_gold2"; under version 3 the
    // same call looks for "save_gold3" and finds nothing old.
    return _prefix + std::string(key) + std::to_string(_version);
}

bool ADataManager::HasKey(std::string_view key) const {
    return engine::PlayerPrefs::HasKey(GetKey(key));
}

void ADataManager::DeleteKey(std::string_view key) {
    engine::PlayerPrefs::DeleteKey(GetKey(key));
}

void ADataManager::DeleteAll(bool forceDeletion) {
    if (forceDeletion) engine::PlayerPrefs::DeleteAll();
}

void ADataManager::ForceSave() {
    engine::PlayerPrefs::Save();
}

int ADataManager::GetInt(std::string_view key, int defaultValue) const {
    return engine::PlayerPrefs::GetInt(GetKey(key), defaultValue);
}

void ADataManager::SetInt(std::string_view key, int value) {
    engine::PlayerPrefs::SetInt(GetKey(key), value);
}

float ADataManager::GetFloat(std::string_view key, float defaultValue) const {
    return engine::PlayerPrefs::GetFloat(GetKey(key), defaultValue);
}

void ADataManager::SetFloat(std::string_view key, float value) {
    engine::PlayerPrefs::SetFloat(GetKey(key), value);
}

std::string ADataManager::GetString(std::string_view key, std::string_view value) const {
    return engine::PlayerPrefs::GetString(GetKey(key), value);
}

void ADataManager::SetString(std::string_view key, std::string_view value) {
    engine::PlayerPrefs::SetString(GetKey(key), value);
}

bool ADataManager::GetBool(std::string_view key, bool defaultValue) const {
    // The default is passed as 1 or 0 too, so a missing key comes back as the default itself.
    return GetInt(key, defaultValue ? 1 : 0) == 1;
}

void ADataManager::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

int64_t ADataManager::GetInt64(std::string_view key, int64_t defaultValue) const {
    const std::string physical = GetKey(key);
    if (!engine::PlayerPrefs::HasKey(physical)) return defaultValue;
    const std::string text = engine::PlayerPrefs::GetString(physical);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits: "12ab" stops early and a number beyond 64 bits
    // sets ec, so both go on to the int read below.
    if (!text.empty() && ec == std::errc() && end == text.data() + text.size()) return value;
    // An older layout kept the value as a 32-bit int.
    constexpr int MISSING = -2147483647 - 1;
    // The smallest int marks "no int here", so a legacy value of exactly -2147483648 counts as
    // missing.
    const int legacy = engine::PlayerPrefs::GetInt(physical, MISSING);
    if (legacy != MISSING) return legacy;
    engine::Log::Warning("[Brevlin] stored value of " + physical + " is not a number; the default is used");
    return defaultValue;
}

void ADataManager::SetInt64(std::string_view key, int64_t value) {
    SetString(key, std::to_string(value));
}
