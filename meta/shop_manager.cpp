/*
 * Builds the shop's tabs, tracks the open one and carries out its unlocks. Opening a tab copies
 * its unowned item names into skinsNotBought, which decides whether anything can be bought and is
 * what RandomUnlock draws from. Both ways of buying end in RandomUnlock, which then refreshes the
 * list and the buttons. Because advertisements finish later through callbacks, purchasePending and
 * leaving block new actions in the meantime, and the callbacks check that the manager still
 * exists.
 */
#include "meta/shop_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frame/game_controller.h"
#include "frame/interval_timer.h"
#include "frame/my_scene_manager.h"
#include "frame/stored_values.h"
#include "frame/strings.h"
#include "meta/diamond_saver.h"
#include "meta/interstitial_step.h"
#include "meta/item_type_manager.h"
#include "meta/showcase_manager.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_manager.h"

namespace {

// Null when there is no hub or the hub has no ads manager; callers must check.
AdsManager* HubAds() {
    return QVManager::instance ? QVManager::instance->adsManager.Get() : nullptr;
}

void SetInteractable(engine::CanvasGroup* group, bool value) {
    if (group) group->interactable = value;
}

}  // namespace

// The price rises by one step per paid unlock until it reaches the top: 0 paid gives 5, 3 gives
// 20, 9 gives 50, and 10 or more stay at 50. A negative count is treated as 0.
int ShopManager::PriceFor(int paidUnlocks) {
    // The count comes from the store and may be anything an int holds; past the
    // top price it no longer matters, so it is cut there before any sum.
    const int paid = std::clamp(paidUnlocks, 0, MAX_PRICE / PRICE_STEP);
    return std::min(PRICE_STEP * (paid + 1), MAX_PRICE);
}

void ShopManager::Start() {
    Init();
}

// The order matters: the wallet, the price and the tabs must be ready before TurnOnPanel, which
// compares balance with price and needs the tabs to exist.
void ShopManager::Init() {
    if (diamondSaver) diamondSaver->Init();
    diamondCost = PriceFor(engine::PlayerPrefs::GetInt(Strings::TOTALNUMBEROFSKINSBOUGHTWITHDIAMONDS));
    BuildTabs();
    if (buyWithDiamondsText) buyWithDiamondsText->SetText(std::to_string(diamondCost));
    intervalTimer = GetComponent<IntervalTimer>();
    TurnOnPanel(0);
}

void ShopManager::BuildTabs() {
    showcasers.clear();
    // Only indexes present in all three lists become tabs, so later code can use one index for
    // each of them. Lists of 4, 3 and 4 entries give 3 tabs.
    const size_t tabs = std::min({itemTypes.size(), itemTypeManager.size(), showcaserGameObjects.size()});
    if (tabs != itemTypes.size() || tabs != itemTypeManager.size() || tabs != showcaserGameObjects.size())
        engine::Log::Warning("ShopManager: " + std::to_string(itemTypes.size()) + " item types, " +
                             std::to_string(itemTypeManager.size()) + " tabs and " +
                             std::to_string(showcaserGameObjects.size()) + " previews; using " +
                             std::to_string(tabs));
    engine::Ref<ShopManager> self = this;
    for (size_t i = 0; i < tabs; ++i) {
        IShowcaseItemType* showcaser =
            showcaserGameObjects[i] ? showcaserGameObjects[i]->GetComponent<IShowcaseItemType>() : nullptr;
        // A missing preview is stored as null instead of being left out, which keeps showcasers
        // aligned with the tab indexes.
        showcasers.push_back(showcaser);
        if (showcaser) showcaser->ModifyShowcaseItem();
        if (itemTypeManager[i])
            itemTypeManager[i]->Init(itemTypes[i], [self]() {
                if (self) self->ModifyShowcaseItem();
            });
        // The tab itself is already set up by now, so a missing prefab or panel costs only its
        // button.
        if (!itemTypeButtonPrefab || !tabButtonPanel) continue;
        engine::GameObject& button = engine::Instantiate(itemTypeButtonPrefab, tabButtonPanel.Get());
        if (auto* b = button.GetComponent<engine::Button>()) {
            // Copied per pass, so each button keeps its own tab index.
            const int panel = static_cast<int>(i);
            b->onClick.Add([this, panel]() { TurnOnPanel(panel); }, this);
        }
        // The first image (the button's own) takes the type's colour, the second its icon.
        std::vector<engine::Image*> images = button.GetComponentsInChildren<engine::Image>(true);
        if (itemTypes[i] && images.size() > 0) images[0]->SetColor(itemTypes[i]->color);
        if (itemTypes[i] && images.size() > 1) images[1]->SetSprite(itemTypes[i]->itemTypeSprite);
    }
}

void ShopManager::TurnOnPanel(int panel) {
    const int tabs = static_cast<int>(showcasers.size());
    // A bad index leaves currentPanel as it was but empties the list, which turns both unlock
    // buttons off.
    if (panel < 0 || panel >= tabs) {
        if (tabs > 0) engine::Log::Warning("ShopManager has no tab " + std::to_string(panel));
        skinsNotBought.clear();
        UpdateBuyButtonStatus();
        return;
    }
    // Every tab and preview is closed before one is opened, so the previously open tab need not be
    // known.
    for (int i = 0; i < tabs; ++i) {
        if (itemTypeManager[static_cast<size_t>(i)])
            itemTypeManager[static_cast<size_t>(i)]->DeactivatePanel();
        if (showcasers[static_cast<size_t>(i)]) showcasers[static_cast<size_t>(i)]->Deactivate();
    }
    ItemTypeManager* tab = itemTypeManager[static_cast<size_t>(panel)].Get();
    if (tab) tab->ActivatePanel();
    if (showcasers[static_cast<size_t>(panel)]) showcasers[static_cast<size_t>(panel)]->Activate();
    if (itemPanel && itemTypes[static_cast<size_t>(panel)])
        itemPanel->SetColor(itemTypes[static_cast<size_t>(panel)]->color);
    currentPanel = panel;
    // Has to be read again on each switch, since the list belongs to the open tab alone. A missing
    // tab counts as having nothing left to unlock.
    skinsNotBought = tab ? tab->SkinsNotBrought() : std::vector<std::string>{};
    UpdateBuyButtonStatus();
}

void ShopManager::UpdateBuyButtonStatus() {
    if (skinsNotBought.empty() || purchasePending) {
        SetInteractable(buyWithDiamondsCanvasGroup.Get(), false);
        SetInteractable(buyWithAdCanvasGroup.Get(), false);
        return;
    }
    // Without a wallet the balance counts as 0, which is below the lowest price of 5, so the
    // diamond button stays off.
    const int balance = diamondSaver ? diamondSaver->GetDiamondAmount() : 0;
    SetInteractable(buyWithDiamondsCanvasGroup.Get(), balance >= diamondCost);
    SetInteractable(buyWithAdCanvasGroup.Get(), true);
}

void ShopManager::ModifyShowcaseItem() {
    if (currentPanel < 0 || currentPanel >= static_cast<int>(showcasers.size())) return;
    if (IShowcaseItemType* s = showcasers[static_cast<size_t>(currentPanel)]) s->ModifyShowcaseItem();
}

void ShopManager::SetPurchasePending(bool pending) {
    purchasePending = pending;
    UpdateBuyButtonStatus();
}

void ShopManager::CallBuyWithDiamonds() {
    if (purchasePending || leaving) return;
    // Set before the interstitial step, so that a second tap during it returns at the check above.
    SetPurchasePending(true);
    engine::Ref<ShopManager> self = this;
    AfterInterstitialStep([self]() {
        if (self) self->BuyWithDiamonds();
    });
}

void ShopManager::BuyWithDiamonds() {
    // Cleared first because UpdateBuyButtonStatus, reached on every path below, keeps both buttons
    // off while it is set.
    purchasePending = false;
    // Checked again at payment: the balance or the tab may have changed while
    // an advertisement showed, and a price is never paid for nothing.
    const int balance = diamondSaver ? diamondSaver->GetDiamondAmount() : 0;
    if (skinsNotBought.empty() || balance < diamondCost || !diamondSaver) {
        engine::Log::Warning("ShopManager: the unlock for " + std::to_string(diamondCost) +
                             " diamonds is refused (balance " + std::to_string(balance) + ", " +
                             std::to_string(skinsNotBought.size()) + " items left)");
        UpdateBuyButtonStatus();
        return;
    }
    // A refused deduction ends the purchase here, before the paid count is raised or an item is
    // unlocked.
    if (!diamondSaver->ReduceDiamonds(diamondCost)) {
        UpdateBuyButtonStatus();
        return;
    }
    // The stored count sets the next price, so it is raised only after payment. Going from 2 to 3
    // paid unlocks moves the price from 15 to 20. Unlocks through an advertisement do not pass
    // here and leave the price alone.
    const int paid =
        engine::Mathf::AddClamped(engine::PlayerPrefs::GetInt(Strings::TOTALNUMBEROFSKINSBOUGHTWITHDIAMONDS),
                                  1, 1, StoredValues::MAX_PAID_UNLOCKS);
    engine::PlayerPrefs::SetInt(Strings::TOTALNUMBEROFSKINSBOUGHTWITHDIAMONDS, paid);
    diamondCost = PriceFor(paid);
    if (buyWithDiamondsText) buyWithDiamondsText->SetText(std::to_string(diamondCost));
    RandomUnlock();
}

void ShopManager::BuyWithAd() {
    if (purchasePending || leaving || skinsNotBought.empty()) return;
    if (!QVManager::instance) {
        RandomUnlock();
        return;
    }
    AdsManager* ads = HubAds();
    // With no advertisement ready, a notice is shown and nothing is unlocked or marked as pending,
    // so the button can be tried again.
    if (!ads || !ads->IsRewardBasedVideo()) {
        if (failedToConnect) failedToConnect->SetActive(true);
        engine::Ref<ShopManager> self = this;
        if (intervalTimer)
            intervalTimer->StartTimer(FAILED_TO_CONNECT_TIME, [self]() {
                if (self && self->failedToConnect) self->failedToConnect->SetActive(false);
            });
        return;
    }
    SetPurchasePending(true);
    engine::Ref<ShopManager> self = this;
    ads->ShowRewarded([self](bool rewarded) {
        if (!self) return;
        // Must be cleared before either branch, as both end by refreshing the buttons from this
        // flag.
        self->purchasePending = false;
        if (rewarded) {
            self->RandomUnlock();
        } else {
            self->UpdateBuyButtonStatus();
        }
    });
}

void ShopManager::RandomUnlock() {
    if (skinsNotBought.empty()) {
        UpdateBuyButtonStatus();
        return;
    }
    ItemTypeManager* tab = currentPanel < static_cast<int>(itemTypeManager.size())
                               ? itemTypeManager[static_cast<size_t>(currentPanel)].Get()
                               : nullptr;
    // The name is copied because the list it comes from is replaced or shortened below. The index
    // relies on Range leaving out its upper bound: three names need 0 to 2.
    const std::string name = skinsNotBought[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(skinsNotBought.size())))];
    if (tab) {
        tab->GetNewSkin(name);
        // Asked for again after GetNewSkin, so that the tab stays the source of what is still
        // unowned.
        skinsNotBought = tab->SkinsNotBrought();
    } else {
        std::erase(skinsNotBought, name);
    }
    if (confettiBurstPS) {
        // Stopping first lets the burst start over when an earlier one is still playing.
        confettiBurstPS->Stop(true);
        confettiBurstPS->Play();
    }
    UpdateBuyButtonStatus();
}

void ShopManager::CallGoBackToGame() {
    if (leaving) return;
    // Never reset in this class: once the player is leaving, further back taps and new purchases
    // are ignored.
    leaving = true;
    engine::Ref<ShopManager> self = this;
    AfterInterstitialStep([self]() {
        if (self) self->GoBackToGame();
    });
}

void ShopManager::GoBackToGame() {
    // Without the game's controller or scene manager, scene 0 is loaded directly.
    if (GameController::Instance && MySceneManager::Instance) {
        MySceneManager::Instance->OpenCorrectScene();
    } else {
        engine::SceneManager::LoadScene(0);
    }
}
