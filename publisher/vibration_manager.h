#pragma once

#include <map>
#include <string>

#include "engine/core/event.h"
#include "engine/haptics/haptics.h"
#include "publisher/base_manager.h"

// The SDK's haptic presets: each plays only where the game uses vibration and
// the player has it on, and not again for the same preset and key before its
// cooldown (game time) has passed.
//
// The player's vibration choice lives in one place: the game's
// "isUsingVibrations", which also drives the haptics service's global switch.
// The SDK's stored "VIBRATION" follows it (copied at start and on every
// change), so the settings panel and the game's own button always agree.
class VibrationManager : public BaseManager {
public:
    void Selection(float cooldown, const std::string& key);
    void Success(float cooldown, const std::string& key);
    void Warning(float cooldown, const std::string& key);
    void Failure(float cooldown, const std::string& key);
    void LightImpact(float cooldown, const std::string& key);
    void MediumImpact(float cooldown, const std::string& key);
    void HeavyImpact(float cooldown, const std::string& key);
    void RigidImpact(float cooldown, const std::string& key);
    void SoftImpact(float cooldown, const std::string& key);
    // Above 0.66 heavy, above 0.33 medium, otherwise light.
    void SmartImpact(float intensity, float cooldown, const std::string& key);

    void _VibrationCheck(engine::HapticTypes type, float cooldown, const std::string& fullKey);
    void _Vibration(engine::HapticTypes type, float cooldown, const std::string& fullKey);
    size_t CooldownCount() const { return _vibrations.size(); }

    // The player's choice (the game's key; absent reads as off, the game's first-run value).
    static bool IsUsingVibrations();
    // Stores the choice, switches the haptics service and the SDK's value to it, and tells the buttons.
    static void SetUsingVibrations(bool on);
    static engine::Event<bool> onUsingVibrationsChanged;

    void Awake() override;

private:
    std::map<std::string, float> _vibrations;
};
