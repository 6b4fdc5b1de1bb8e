#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "publisher/base_manager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// The SDK's settings panel: switches for sound effects, music and vibration
// (each only where the game uses it, tinted by the player's stored choice),
// the language button, the privacy button, a close button and the version
// line. In development builds a quick double tap on the version line opens
// the ad-mediation SDK's debugger.
class SettingManager : public BaseManager {
public:
    static constexpr engine::Color COLOR_ON{1, 1, 1, 1};
    static constexpr engine::Color COLOR_OFF{0.7f, 0.7f, 0.7f, 1};
    // Two taps on the version line closer than this (real seconds) open the debugger.
    static constexpr float DOUBLE_TAP = 0.3f;

    // Authored.
    engine::Ref<engine::Button> bClose, bDataPrivacy, bSoundEffect, bSoundMusic, bVibration, bLang, bVersion;
    engine::Ref<engine::GameObject> panelBts;
    engine::Ref<engine::GameObject> content;
    engine::Ref<engine::Text> tVersion;
    // The effect a switch plays as it is pressed (heard only while effects are on); "" for none.
    std::string switchEffect;

    void Show();
    bool IsShown() const;
    void UpdateIHM();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowPrivacyWhenItOpensSomething();
    void OnVersionTap();
    void ShowFlag();
    void PlaySwitchEffect();

    double _versionLastClick = -1;  // real time of the last tap on the version line; -1: none yet
};

// The game's settings button: opens the SDK settings panel when there is a hub.
class GDPRSettingsQVT : public engine::Behaviour {
public:
    void OpenSettings();
};
