/*
 * Decides whether a haptic preset may play and how long it is then held back. Each preset method
 * prefixes the caller's key with its own name and goes through _VibrationCheck, which tests the
 * game's configuration, the player's choice and the cooldown before _Vibration records a new
 * deadline and plays. The choice is stored in PlayerPrefs and copied to the data manager, and it
 * is the copy that the check reads.
 */
#include "publisher/vibration_manager.h"

#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "frame/strings.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"

using engine::HapticTypes;

engine::Event<bool> VibrationManager::onUsingVibrationsChanged;

namespace {

QVDataManager* Data() {
    QVManager* hub = QVManager::instance.Get();
    return hub ? hub->dataManager.Get() : nullptr;
}

}  // namespace

void VibrationManager::Awake() {
    BaseManager::Awake();
    if (QVDataManager* data = Data()) data->SetVibration(IsUsingVibrations());
}

bool VibrationManager::IsUsingVibrations() {
    return engine::PlayerPrefs::GetInt(Strings::USEVIBRATIONSBOOLEAN, 0) > 0;
}

void VibrationManager::SetUsingVibrations(bool on) {
    engine::PlayerPrefs::SetInt(Strings::USEVIBRATIONSBOOLEAN, on ? 1 : 0);
    engine::Haptics::SetHapticsActive(on);
    if (QVDataManager* data = Data()) data->SetVibration(on);
    // Invoked last, so a listener that reads the choice back finds the new value.
    onUsingVibrationsChanged.Invoke(on);
}

void VibrationManager::Selection(float cooldown, const std::string& key) {
    // The prefix gives each preset its own cooldown: the key "gate" becomes "Selection-gate" here
    // and "Success-gate" in the next method, and neither holds the other back.
    _VibrationCheck(HapticTypes::Selection, cooldown, "Selection-" + key);
}
void VibrationManager::Success(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::Success, cooldown, "Success-" + key);
}
void VibrationManager::Warning(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::Warning, cooldown, "Warning-" + key);
}
void VibrationManager::Failure(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::Failure, cooldown, "Failure-" + key);
}
void VibrationManager::LightImpact(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::LightImpact, cooldown, "LightImpact-" + key);
}
void VibrationManager::MediumImpact(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::MediumImpact, cooldown, "MediumImpact-" + key);
}
void VibrationManager::HeavyImpact(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::HeavyImpact, cooldown, "HeavyImpact-" + key);
}
void VibrationManager::RigidImpact(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::RigidImpact, cooldown, "RigidImpact-" + key);
}
void VibrationManager::SoftImpact(float cooldown, const std::string& key) {
    _VibrationCheck(HapticTypes::SoftImpact, cooldown, "SoftImpact-" + key);
}

// The cooldown belongs to the strength chosen, not to the key alone: after 0.7 has played as
// heavy, 0.5 with the same key is checked under "MediumImpact-" and is not held back by it. An
// intensity of exactly 0.33f is light.
void VibrationManager::SmartImpact(float intensity, float cooldown, const std::string& key) {
    // Float limits: an intensity of exactly 0.66f is not above them.
    if (intensity > 0.66f) {
        HeavyImpact(cooldown, key);
    } else if (intensity > 0.33f) {
        MediumImpact(cooldown, key);
    } else {
        LightImpact(cooldown, key);
    }
}

void VibrationManager::_VibrationCheck(HapticTypes type, float cooldown, const std::string& fullKey) {
    const QVManager* hub = qvManager();
    if (!hub || !hub->qvConfig || !hub->qvConfig->Vibration) return;
    const QVDataManager* data = hub->dataManager.Get();
    // Without a data manager the choice goes untested and the preset may play, whereas a missing
    // hub or configuration blocks it.
    if (data && !data->GetVibration()) return;
    auto it = _vibrations.find(fullKey);
    // The map holds the time from which the key is free again. With a cooldown of 0.5 started at
    // 10, calls before 10.5 are dropped, and a dropped call does not push the deadline back.
    if (it != _vibrations.end() && engine::Time::Now() < it->second) return;
    _Vibration(type, cooldown, fullKey);
}

// Plays without any check of its own, so callers who want the switches and the cooldown respected
// go through _VibrationCheck. Playing a key again overwrites its deadline.
void VibrationManager::_Vibration(HapticTypes type, float cooldown, const std::string& fullKey) {
    _vibrations[fullKey] = static_cast<float>(engine::Time::Now()) + cooldown;
    engine::Haptics::Play(type);
}
