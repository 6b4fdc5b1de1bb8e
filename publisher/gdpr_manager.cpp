/*
 * Runs the consent panel: Awake fills in the texts, the partner buttons and the click handlers,
 * and Show opens the first screen and keeps a completion to run later. The player leaves either
 * through Accept, which stores yes to both questions, or through ConfirmSwitches, which stores the
 * switches. Both end in Close, which hides the panel and runs the completion. One screen is shown
 * at a time, and the canvas being active is what counts as open.
 */
#include "publisher/gdpr_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/device/system_info.h"
#include "engine/net/url.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "publisher/device_info.h"
#include "publisher/i18n_element.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"

namespace {

constexpr const char* GAME_PLACEHOLDER = "[GAME]";

bool IsHttps(const std::string& link) {
    return link.rfind("https://", 0) == 0 && engine::net::CheckAddress(link).allowed;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.Get()) g->SetActive(active);
}

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> action, engine::Object* owner) {
    if (engine::Button* b = button.Get()) b->onClick.Add(std::move(action), owner);
}

QVDataManager* Data() {
    QVManager* hub = QVManager::instance.Get();
    return hub ? hub->dataManager.Get() : nullptr;
}

}  // namespace

void GdprManager::Awake() {
    BaseManager::Awake();
    InitPrivacies();
    HideAllSteps();
    const std::string product = engine::SystemInfo::Get().productName;
    for (auto& ref : texts) {
        engine::Text* text = ref.Get();
        if (!text) continue;
        // A translated text puts the name into each language's version of it.
        if (auto* element = text->GetComponent<I18nElement>()) {
            element->SetReplacement(GAME_PLACEHOLDER, product);
            continue;
        }
        std::string s = text->GetText();
        // The search resumes after the inserted name, so a product name that itself contains
        // "[GAME]" cannot loop forever. With "Play [GAME]!" and "Rope", the match is at 5 and the
        // next search starts at 9.
        for (size_t at = s.find(GAME_PLACEHOLDER); at != std::string::npos;
             at = s.find(GAME_PLACEHOLDER, at + product.size()))
            s.replace(at, std::string_view(GAME_PLACEHOLDER).size(), product);
        text->SetText(std::move(s));
    }
    // Step 1 accepts or goes on to step 2; step 2 accepts or goes on to step 3; step 3 confirms
    // the switches or goes back to step 2.
    OnClick(
        bS1Accept, [this] { Accept(); }, this);
    OnClick(
        bS1No, [this] { ShowStep2(); }, this);
    OnClick(
        bS2Accept, [this] { Accept(); }, this);
    OnClick(
        bS2Next, [this] { ShowStep3(); }, this);
    OnClick(
        bS3Accept, [this] { ConfirmSwitches(); }, this);
    OnClick(
        bS3Back, [this] { ShowStep2(); }, this);
}

void GdprManager::InitPrivacies() {
    engine::GameObject* grid = gridPrivacies.Get();
    // Without a grid or a button template there is nowhere to list partners, and the rest of the
    // panel still works.
    if (!grid || !pfBPrivacy) return;
    for (const Privacy& p : privacies) {
        if (!p.display) continue;
        // A partner whose page is not https gets no button: nothing else is opened.
        if (!IsHttps(p.link)) {
            QVConfig::LogWarning("[GDPR] the partner \"" + p.label +
                                 "\" has no https privacy page; no button");
            continue;
        }
        engine::GameObject& button = engine::Instantiate(pfBPrivacy, &grid->transform());
        // The template may be authored inactive, so the copy is switched on explicitly.
        button.SetActive(true);
        if (auto* label = button.GetComponentInChildren<engine::Text>(true)) label->SetText(p.label);
        if (auto* b = button.GetComponentInChildren<engine::Button>(true)) {
            // Each handler owns a copy of its link, so it does not depend on the privacies list
            // staying unchanged.
            const std::string link = p.link;
            b->onClick.Add([this, link] { OpenPrivacy(link); }, this);
        }
        partnerButtons.emplace_back(&button);
    }
}

void GdprManager::OpenPrivacy(const std::string& link) const {
    // Checked again at the moment of opening, so this method keeps the https rule whoever calls
    // it.
    if (!IsHttps(link)) return;
    DeviceInfo::Current().OpenUrl(link);
}

void GdprManager::HideAllSteps() {
    SetActive(canvas, false);
    SetActive(step1, false);
    SetActive(step2, false);
    SetActive(step3, false);
}

void GdprManager::ShowStep(const engine::Ref<engine::GameObject>& screen) {
    // Everything is hidden first, which leaves just the requested screen active inside the canvas.
    HideAllSteps();
    SetActive(canvas, true);
    SetActive(screen, true);
}

bool GdprManager::IsShown() const {
    const engine::GameObject* c = canvas.Get();
    return c && c->ActiveSelf();
}

void GdprManager::Show(std::function<void()> action) {
    QVDataManager* data = Data();
    // Set without notifying, so that showing the stored answers does not look like the player
    // moving a switch. Without a data manager both switches start on.
    if (engine::Toggle* t = togAnalytics.Get())
        t->SetIsOnWithoutNotify(data ? data->GetGdprAnalytics() : true);
    if (engine::Toggle* t = togAds.Get()) t->SetIsOnWithoutNotify(data ? data->GetGdprAds() : true);
    // Replaces a completion still waiting from an earlier Show; the earlier one is then not run.
    _action = std::move(action);
    ShowStep(step1);
}

void GdprManager::Accept() {
    if (QVDataManager* data = Data()) {
        data->SetGdprAnalytics(true);
        data->SetGdprAds(true);
    }
    Close();
}

void GdprManager::ConfirmSwitches() {
    // Without a data manager nothing is stored, yet the panel still closes and the completion
    // runs.
    if (QVDataManager* data = Data()) {
        const engine::Toggle* analytics = togAnalytics.Get();
        const engine::Toggle* ads = togAds.Get();
        // A switch that is not assigned counts as on.
        data->SetGdprAnalytics(analytics ? analytics->IsOn() : true);
        data->SetGdprAds(ads ? ads->IsOn() : true);
    }
    Close();
}

void GdprManager::Close() {
    // Hidden before the completion runs, so a completion that calls Show leaves the panel open.
    HideAllSteps();
    // Taken out first: the completion runs once, even if it opens the panel again.
    std::function<void()> action = std::move(_action);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    _action = nullptr;
    if (action) action();
}
