/*
 * Runs a timing game whose result is paid out after a rewarded advertisement. Init starts the
 * needle, Update turns its position into an amount each frame, and the button's callback pays the
 * amount last computed. startedSlider marks the offer as open: Update and the button both ignore
 * calls while it is false, and AfterMultipliying clears it to close the offer.
 */
#include "meta/reward_multiplier.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "meta/diamond_saver.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_manager.h"

// Zones are symmetric about the middle and their outer edge belongs to the lower factor: -49 gives
// 4, 50 gives 2, -150 gives 1. On a linear sweep from -200 to 200 the needle spends a quarter of
// its time on 4, half on 2 and a quarter on 1.
int RewardMultiplier::MultiplierAt(float needleX) {
    const float a = std::fabs(needleX);
    if (a < 50) return 4;
    if (a < 150) return 2;
    return 1;
}

void RewardMultiplier::Init(int amount) {
    BeforeMultiplying();
    diamondAmount = amount;
    prevDiamondAmount = -1;  // the first frame writes the amount
    if (initialDiamondAmountText) initialDiamondAmountText->SetText(std::to_string(amount));
    // With nothing to multiply the offer closes at once. This has to follow BeforeMultiplying,
    // which shows the row and text and holds back the next button.
    if (amount == 0) {
        AfterMultipliying();
        if (diamondAmountText) diamondAmountText->gameObject().SetActive(false);
        if (multiplierRow) multiplierRow->SetActive(false);
    }
}

void RewardMultiplier::BeforeMultiplying() {
    // The old sweep is stopped before the needle is put back at the left end, so that two tweens
    // never move it together.
    sliderTweener.Kill();
    if (nextButtonAnim) nextButtonAnim->SetEnabled(false);
    if (engine::RectTransform* needle = multiplierSlider.Get()) {
        needle->SetAnchoredPosition({-SWEEP, needle->GetAnchoredPosition().y});
        sliderTweener =
            engine::Tweens::AnchoredPosition(*needle, {SWEEP, needle->GetAnchoredPosition().y}, moveTime)
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Yoyo);
    }
    startedSlider = true;
    // The pulse loops without end, so a running one is kept rather than a second one stacked on
    // the same transform.
    if (!diamondAmountScaleTweener.IsActive() && diamondAmountText) {
        diamondAmountScaleTweener =
            engine::Tweens::Scale(diamondAmountText->transform(), {1.2f, 1.2f, 1.2f}, 0.2f)
                ->SetLoops(-1, engine::LoopType::Yoyo)
                ->SetUpdate(true);
    }
    if (levelCompleteText)
        engine::Tweens::Scale(levelCompleteText->transform(), {1, 1, 1}, 0.3f)->SetUpdate(true);
    if (multiplyButton) multiplyButton->SetActive(true);
    if (multiplierRow) multiplierRow->SetActive(true);
    if (diamondAmountText) diamondAmountText->gameObject().SetActive(true);
}

void RewardMultiplier::Update() {
    if (!startedSlider) return;
    const float x = multiplierSlider ? multiplierSlider->GetAnchoredPosition().x : 0;
    newDiamondAmount = MultiplierAt(x) * diamondAmount;
    if (newDiamondAmount != prevDiamondAmount) {
        if (diamondAmountText) diamondAmountText->SetText("+" + std::to_string(newDiamondAmount));
        prevDiamondAmount = newDiamondAmount;
    }
}

void RewardMultiplier::CallMutliplyDiamonds() {
    // adPending stops a second press from opening another advertisement while one is showing.
    if (!startedSlider || adPending) return;
    // Without the SDK hub there is no advertisement to watch: as with none ready, nothing happens.
    AdsManager* ads = QVManager::instance ? QVManager::instance->adsManager.Get() : nullptr;
    if (!ads || !ads->IsRewardBasedVideo()) return;
    adPending = true;
    engine::Ref<RewardMultiplier> self = this;
    ads->ShowRewarded([self](bool rewarded) {
        if (!self) return;
        // Cleared for both outcomes: after an unrewarded showing the offer is still open and the
        // button can be pressed again.
        self->adPending = false;
        if (!rewarded) {
            engine::Log::Info("No Internet");
            return;
        }
        // The needle runs on game time, which stands still while the advertisement
        // shows: the amount added is the one on display.
        if (auto* wallet = engine::FindObjectOfType<DiamondSaver>()) {
            wallet->AddDiamonds(self->newDiamondAmount);
            wallet->SaveDiamonds();
        }
        self->AfterMultipliying();
    });
}

void RewardMultiplier::AfterMultipliying() {
    sliderTweener.Kill();
    startedSlider = false;
    if (multiplyButton) multiplyButton->SetActive(false);
    if (diamondAmountText) {
        engine::TweenManager::Get().KillTarget(&diamondAmountText->transform());
        diamondAmountText->transform().SetLocalScale({0, 0, 0});
    }
    if (nextButtonAnim) nextButtonAnim->SetEnabled(true);
}

// Both tweens loop forever and would not end by themselves, so they are stopped before their
// targets go away.
void RewardMultiplier::OnDestroy() {
    sliderTweener.Kill();
    diamondAmountScaleTweener.Kill();
}
