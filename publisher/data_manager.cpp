/*
 * Stores the player's progress and choices under fixed keys through the base class's typed getters
 * and setters, and raises onSave when the application pauses or quits. Reads supply the default
 * for a missing key, and the level is also forced into its range.
 */
#include "publisher/data_manager.h"

#include <algorithm>

#include "engine/core/math.h"

// Clamped on reading: a stored 0 reads as 1 and a stored 2000000 as 1000000, while the stored
// value itself is left as it is.
int DataManager::GetLevel() const {
    return engine::Mathf::ClampInt(GetInt(LEVEL, DEFAULT_LEVEL), 1, MAX_LEVEL);
}

int DataManager::NextLevel() {
    const int level = engine::Mathf::AddClamped(GetLevel(), 1, 1, MAX_LEVEL);
    SetInt(LEVEL, level);
    return level;
}

int DataManager::PrevLevel() {
    const int level = std::max(1, GetLevel() - 1);
    SetInt(LEVEL, level);
    return level;
}

std::string DataManager::GetPseudo() const {
    return GetString(PSEUDO, "Player");
}

void DataManager::SetPseudo(const std::string& pseudo) {
    SetString(PSEUDO, pseudo);
}

// -1 means that no character has been chosen yet.
int DataManager::GetNumCharacter() const {
    return GetInt(NUMCHARACTER, -1);
}

void DataManager::SetNumCharacter(int num) {
    SetInt(NUMCHARACTER, num);
}

// Character 3 gets the key "NUMCHARACTER3", apart from the bare key that holds the current choice.
std::string DataManager::CharacterKey(int num) {
    return std::string(NUMCHARACTER) + std::to_string(num);
}

void DataManager::UnlockNumCharacter(int num) {
    SetInt(CharacterKey(num), 1);
}

bool DataManager::IsUnlockNumCharacter(int num) {
    // Writes on every query, which is why this method is not const.
    UnlockNumCharacter(0);
    return GetInt(CharacterKey(num), 0) == 1;
}

void DataManager::Awake() {
    ADataManager::Awake();
    DATAMANAGER = this;
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) onSave.Invoke();
}

void DataManager::OnApplicationQuit() {
    ADataManager::OnApplicationQuit();
    onSave.Invoke();
}
