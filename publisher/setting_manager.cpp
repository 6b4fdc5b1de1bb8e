/*
 * Shows the panel's buttons according to the SDK's configuration and turns clicks into changes of
 * the player's stored choices. Awake decides which switches are visible; Start then settles the
 * language button, hides an empty button group and attaches the switches' handlers. A switch
 * handler changes the choice first, then plays its feedback and calls UpdateIHM, which tints the
 * switches from the stored values. The privacy button is checked again on enable and on each
 * update.
 */
#include "publisher/setting_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/ads_manager.h"
#include "publisher/device_info.h"
#include "publisher/i18n_manager.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/sound_manager.h"
#include "publisher/vibration_manager.h"
#include "services/ad_mediation.h"
#include "services/sdk_services.h"

namespace {

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject().SetActive(shown);
}

// Reads the button's own flag, not its parents', so the answer holds even while the panel or the
// button group is inactive. A missing button counts as hidden.
bool Shown(const engine::Ref<engine::Button>& button) {
    const engine::Button* b = button.Get();
    return b && b->gameObject().ActiveSelf();
}

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action, engine::Object* owner) {
    if (engine::Button* b = button.Get()) b->onClick.Add(std::move(action), owner);
}

void Tint(const engine::Ref<engine::Button>& button, bool on) {
    engine::Button* b = button.Get();
    if (!b) return;
    engine::Image* image = b->GetComponent<engine::Image>();
    if (image) image->SetColor(on ? SettingManager::COLOR_ON : SettingManager::COLOR_OFF);
}

}  // namespace

void SettingManager::Show() {
    gameObject().SetActive(true);
}

// Show sets only this object's own flag, so an inactive parent still makes this false.
bool SettingManager::IsShown() const {
    return gameObject().ActiveInHierarchy();
}

void SettingManager::Awake() {
    BaseManager::Awake();
    QVManager* hub = qvManager();
    const QVConfig* config = hub && hub->qvConfig ? hub->qvConfig.get() : nullptr;
    SetShown(bSoundEffect, config && config->SoundEffect);
    SetShown(bSoundMusic, config && config->SoundMusic);
    SetShown(bVibration, config && config->Vibration);
    SetShown(bLang, false);

    if (engine::Text* version = tVersion.Get()) {
        std::string line = "v" + DeviceInfo::Current().appVersion + "  sdk" + QVConfig::VERSION;
        ABTestingManager* ab = hub ? hub->abTestingManager.Get() : nullptr;
        // The sample is appended only when there is one: app version "1.4" with sample "B" gives
        // "v1.4", then the SDK version, then "(B)".
        const std::string sample = ab ? ab->GetPlayerSample() : "";
        if (!sample.empty()) line += " (" + sample + ")";
        version->SetText(line);
    }
    OnClick(
        bVersion, [this] { OnVersionTap(); }, this);
}

void SettingManager::OnVersionTap() {
    // The debugger is a developer's tool: store builds never open it. Taps are
    // timed on the real clock, so a paused game does not stretch them.
    const double now = engine::Time::RealtimeSinceStartup();
    // Taps at 10.0 and 10.2 seconds are 0.2 apart and count as a double tap; taps at 10.0 and 10.6
    // do not. The time is stored before any return, so each tap can be the first of the next pair.
    const bool quick = _versionLastClick >= 0 && now - _versionLastClick < DOUBLE_TAP;
    _versionLastClick = now;
    if (!quick || !DeviceInfo::Current().testBuild) return;
    if (services::IAdMediation* sdk = services::Find<services::IAdMediation>()) sdk->ShowMediationDebugger();
}

void SettingManager::Start() {
    QVManager* hub = qvManager();
    I18nManager* i18n = hub ? hub->i18nManager.Get() : nullptr;
    // With a single language there is nothing to switch to, so the button stays hidden as Awake
    // left it and gets no handler.
    if (i18n && i18n->Languages().size() > 1) {
        SetShown(bLang, true);
        ShowFlag();
        OnClick(
            bLang,
            [this] {
                if (I18nManager* manager = I18nManager::Current()) manager->NextLanguages();
                ShowFlag();
            },
            this);
    }
    // Must come after the language button is settled, since that button alone is enough to keep
    // the group visible.
    if (engine::GameObject* group = panelBts.Get())
        group->SetActive(Shown(bSoundEffect) || Shown(bSoundMusic) || Shown(bVibration) || Shown(bLang));

    OnClick(
        bClose, [this] { gameObject().SetActive(false); }, this);
    OnClick(
        bDataPrivacy,
        [this] {
            QVManager* h = qvManager();
            if (AdsManager* ads = h ? h->adsManager.Get() : nullptr) ads->DisplayGDPR();
        },
        this);
    OnClick(
        bSoundEffect,
        [this] {
            QVManager* h = qvManager();
            // Toggled before the switch effect plays: SoundManager gates effects on the stored
            // choice, so the click is heard when effects are turned on and not when they are
            // turned off.
            if (QVDataManager* data = h ? h->dataManager.Get() : nullptr) data->ToggleSoundEffect();
            PlaySwitchEffect();
            UpdateIHM();
        },
        this);
    OnClick(
        bSoundMusic,
        [this] {
            QVManager* h = qvManager();
            if (QVDataManager* data = h ? h->dataManager.Get() : nullptr) data->ToggleSoundMusic();
            // Reads the stored choice to resume or pause, so it has to follow the toggle.
            if (SoundManager* sound = h ? h->soundManager.Get() : nullptr) sound->CheckStartStopMusic();
            PlaySwitchEffect();
            UpdateIHM();
        },
        this);
    OnClick(
        bVibration,
        [this] {
            QVManager* h = qvManager();
            // The game's switch decides and the SDK's follows: both change together.
            VibrationManager::SetUsingVibrations(!VibrationManager::IsUsingVibrations());
            // Felt only when vibration has just been turned on: the gate reads the new value.
            if (VibrationManager* vibration = h ? h->vibrationManager.Get() : nullptr)
                vibration->LightImpact(0.03f, "");
            PlaySwitchEffect();
            UpdateIHM();
        },
        this);
    // The main screen's vibration button changes the same choice: the switch shows it at once.
    VibrationManager::onUsingVibrationsChanged.Add([this](bool) { UpdateIHM(); }, this);
    UpdateIHM();
}

void SettingManager::OnEnable() {
    ShowPrivacyWhenItOpensSomething();
}

void SettingManager::Update() {
    ShowPrivacyWhenItOpensSomething();
}

void SettingManager::ShowPrivacyWhenItOpensSomething() {
    // A privacy button that opens nothing is not offered: outside the regions
    // where consent applies it needs the privacy page's address. The SDK says
    // whether consent applies only once it has started, so this is followed
    // while the panel is open.
    QVManager* hub = qvManager();
    const AdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    const bool privacy = ads && ads->CanDisplayGDPR();
    // Touches the button only when the answer differs from what is shown, because this runs on
    // each update.
    if (Shown(bDataPrivacy) != privacy) SetShown(bDataPrivacy, privacy);
}

void SettingManager::ShowFlag() {
    engine::Button* lang = bLang.Get();
    I18nManager* i18n = I18nManager::Current();
    if (!lang || !i18n) return;
    engine::Image* image = lang->GetComponent<engine::Image>();
    if (!image) return;
    if (auto flag = i18n->GetCurrentStrite()) image->SetSprite(flag->textureId);
}

void SettingManager::PlaySwitchEffect() {
    // An empty name would otherwise reach PlayEffect, which logs an error for a name without a
    // clip.
    if (switchEffect.empty()) return;
    QVManager* hub = qvManager();
    if (SoundManager* sound = hub ? hub->soundManager.Get() : nullptr) sound->PlayEffect(switchEffect);
}

void SettingManager::UpdateIHM() {
    QVManager* hub = qvManager();
    const QVConfig* config = hub && hub->qvConfig ? hub->qvConfig.get() : nullptr;
    const QVDataManager* data = hub ? hub->dataManager.Get() : nullptr;
    if (!config || !data) return;
    // Only the switches the game uses are tinted; Awake has hidden the others.
    if (config->SoundEffect) Tint(bSoundEffect, data->GetSoundEffect());
    if (config->SoundMusic) Tint(bSoundMusic, data->GetSoundMusic());
    if (config->Vibration) Tint(bVibration, data->GetVibration());
}

// This is a plain Behaviour rather than a BaseManager, so it reaches the hub through the static
// instance. Without a hub or a panel the call does nothing.
void GDPRSettingsQVT::OpenSettings() {
    QVManager* hub = QVManager::instance.Get();
    if (SettingManager* settings = hub ? hub->settingManager.Get() : nullptr) settings->Show();
}
