/*
 * Runs the boost prompt from building its cards to handing control back to the level. Init stores
 * the callback and builds the cards behind a hidden panel, and ShowBoostPrompt reveals them. A
 * card leads through an advertisement or a diamond payment to SetBoost, which records the boost
 * for later loads, and then to BoostLevel, which applies it. Two flags guard the path: choosing
 * blocks the buttons while a payment is pending, and continued keeps the callback from running
 * twice.
 */
#include "meta/boost_manager.h"

#include "crowd/people_on_platform_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "frame/game_config.h"
#include "frame/interval_timer.h"
#include "frame/scene_information.h"
#include "meta/boost_celebration.h"
#include "meta/boost_option_ui_manager.h"
#include "meta/diamond_saver.h"
#include "meta/interstitial_step.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_manager.h"
#include "rope/rope_manager.h"

namespace {

AdsManager* HubAds() {
    return QVManager::instance ? QVManager::instance->adsManager.Get() : nullptr;
}

}  // namespace

void BoostManager::Init(std::function<void()> callback) {
    intervalTimer = GetComponent<IntervalTimer>();
    continueCallback = std::move(callback);
    choosing = false;
    continued = false;
    diamondSaver = engine::FindObjectOfType<DiamondSaver>(true);
    BuildPrompt();
}

void BoostManager::BuildPrompt() {
    if (fullPanel) fullPanel->SetActive(true);
    if (noThanksButton) noThanksButton->SetActive(false);
    engine::Ref<BoostManager> self = this;
    // The wait for "No thanks" is counted from here, during Init, not from the moment the prompt
    // is shown.
    if (intervalTimer)
        intervalTimer->StartTimer(noThanksButtonWaitTime, [self]() {
            if (self) self->ShowNoThanks();
        });
    if (btnCanvasGroup) btnCanvasGroup->SetAlpha(0);

    // Without a saver the balance counts as 0, so at the default cost of 50 the diamond buttons
    // are dimmed.
    const int balance = diamondSaver ? diamondSaver->GetDiamondAmount() : 0;
    for (BoostOption& option : boostOptions) {
        if (!boostOptionPrefab || !panel) break;
        engine::GameObject& card = engine::Instantiate(boostOptionPrefab, panel.Get());
        card.name = option.boostName;
        BoostOptionUIManager* ui = card.GetComponent<BoostOptionUIManager>();
        // Set before Init, which copies the option, so the card's own copy refers back to the card
        // too.
        option.ui = ui;
        if (!ui) continue;
        ui->Init(option, boostDiamondCost);
        const std::string name = option.boostName;
        if (ui->adButton) ui->adButton->onClick.Add([this, name]() { BoostButtonClick(name); }, this);
        if (ui->diamondButton)
            ui->diamondButton->onClick.Add([this, name]() { CallDiamondButtonClick(name); }, this);
        // With a cost of 50, a balance of 49 dims the button and 50 leaves it usable. This is
        // judged once, when the card is built; PayWithDiamonds decides for real.
        if (balance < boostDiamondCost && ui->diamondButtonCanvasGroup) {
            ui->diamondButtonCanvasGroup->SetAlpha(0.6f);
            ui->diamondButtonCanvasGroup->interactable = false;
        }
        if (GameConfig::DIAMONDBOOSTER && ui->diamondButton) ui->diamondButton->gameObject().SetActive(true);
    }
    if (fullPanel) fullPanel->SetActive(false);
}

void BoostManager::ShowNoThanks() {
    if (noThanksButton) noThanksButton->SetActive(true);
    if (btnCanvasGroup) engine::Tweens::Fade(*btnCanvasGroup, 1, 0.3f)->SetUpdate(true);
}

void BoostManager::ShowBoostPrompt() {
    if (fullPanel) fullPanel->SetActive(true);
}

bool BoostManager::IsPromptOpen() const {
    // Continue does not hide the panel itself, so the flag is what marks the prompt as finished
    // even while the panel is still active.
    return !continued && fullPanel && fullPanel->ActiveInHierarchy();
}

void BoostManager::BoostButtonClick(const std::string& boostName) {
    if (choosing || continued) return;
    // With no hub there is no advertisement to wait for, and the boost is granted directly.
    if (!QVManager::instance) {
        SetBoost(boostName);
        return;
    }
    AdsManager* ads = HubAds();
    // This exit comes before choosing is set, so the cards and "No thanks" stay usable after the
    // failure notice.
    if (!ads || !ads->IsRewardBasedVideo()) {
        if (failedToConnect) failedToConnect->SetActive(true);
        return;
    }
    // Raised before the call because the callback lowers it; set afterwards, it would stay true if
    // the callback had already run.
    choosing = true;
    engine::Ref<BoostManager> self = this;
    ads->ShowRewarded([self, boostName](bool rewarded) {
        if (!self) return;
        // Must be cleared before the branches below: ContinueGame returns at once while choosing
        // is true, and the level would never start after an unrewarded advertisement.
        self->choosing = false;
        if (rewarded) {
            self->SetBoost(boostName);
        } else {
            self->ContinueGame();
        }
    });
}

void BoostManager::CallDiamondButtonClick(const std::string& boostName) {
    if (choosing || continued) return;
    // Held until PayWithDiamonds, so a second tap during the interstitial cannot start another
    // payment.
    choosing = true;
    engine::Ref<BoostManager> self = this;
    AfterInterstitialStep([self, boostName]() {
        if (self) self->PayWithDiamonds(boostName);
    });
}

void BoostManager::PayWithDiamonds(const std::string& boostName) {
    // Cleared whatever the outcome, so after a refusal the player can still pick another card or
    // "No thanks".
    choosing = false;
    // The balance is checked again at payment: the price is never paid without
    // the diamonds to pay it, nor twice.
    if (!diamondSaver || !diamondSaver->ReduceDiamonds(boostDiamondCost)) {
        engine::Log::Warning("BoostManager: " + boostName + " for " + std::to_string(boostDiamondCost) +
                             " diamonds is refused; the prompt stays open");
        return;
    }
    SetBoost(boostName);
}

void BoostManager::ContinueGame() {
    if (choosing) return;
    RemoveCardListeners();
    Continue();
}

void BoostManager::SetBoost(const std::string& boostName) {
    SceneInformation::savedBoost = boostName;
    // BoostLevel writes neither of these values, so applying a boost through it alone does not
    // renew the count.
    SceneInformation::boostedLevelCount = levelsBoostLast;
    BoostLevel(boostName);
}

void BoostManager::BoostLevel(const std::string& boostName) {
    // Unknown names are sorted out before the celebration, and they still continue, so a bad
    // stored or authored name cannot hold up the level.
    if (boostName != LONGER_ROPE && boostName != MORE_PEOPLE) {
        engine::Log::Warning("BoostManager: no boost is called \"" + boostName +
                             "\"; the level starts without one");
        RemoveCardListeners();
        Continue();
        return;
    }
    if (auto* celebration = engine::FindObjectOfType<BoostCelebration>()) celebration->Celebrate(boostName);
    if (boostName == LONGER_ROPE) {
        if (auto* rope = engine::FindObjectOfType<RopeManager>()) rope->ActivateLongerRope();
    } else if (auto* ledge = engine::FindObjectOfType<PeopleOnPlatformManager>()) {
        ledge->CloneTenMorePeople();
    }
    engine::Log::Info(boostName);
    RemoveCardListeners();
    Continue();
}

void BoostManager::RemoveCardListeners() {
    for (BoostOption& option : boostOptions) {
        BoostOptionUIManager* ui = option.ui.Get();
        if (!ui) continue;
        if (ui->adButton) ui->adButton->onClick.Clear();
        if (ui->diamondButton) ui->diamondButton->onClick.Clear();
    }
}

void BoostManager::Continue() {
    if (continued) return;
    // Set before the callback runs, so a callback that leads back here does not start the level
    // twice.
    continued = true;
    if (continueCallback) continueCallback();
}
