#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "meta/items_per_type_scriptable_object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class Text;
class Transform;
}  // namespace engine
class DiamondSaver;
class IShowcaseItemType;
class IntervalTimer;
class ItemTypeManager;

// The shop screen: one tab per item type with its preview, and two ways to
// unlock a random item of the open tab that is not owned yet: a rising price
// in diamonds, or a rewarded advertisement.
class ShopManager : public engine::Behaviour {
public:
    // Authored; the three lists are index-aligned, one entry per tab.
    std::vector<ItemTypePtr> itemTypes;
    std::vector<engine::Ref<ItemTypeManager>> itemTypeManager;
    std::vector<engine::Ref<engine::GameObject>> showcaserGameObjects;
    engine::Template itemTypeButtonPrefab;
    engine::Ref<engine::Transform> tabButtonPanel;
    engine::Ref<engine::Image> itemPanel;
    engine::Ref<DiamondSaver> diamondSaver;
    engine::Ref<engine::CanvasGroup> buyWithDiamondsCanvasGroup;
    engine::Ref<engine::Text> buyWithDiamondsText;
    engine::Ref<engine::CanvasGroup> buyWithAdCanvasGroup;
    engine::Ref<engine::GameObject> failedToConnect;
    engine::Ref<engine::ParticleSystem> confettiBurstPS;

    // Run-time.
    int currentPanel = 0;
    std::vector<IShowcaseItemType*> showcasers;
    int diamondCost = 5;
    std::vector<std::string> skinsNotBought;

    static constexpr int PRICE_STEP = 5;
    static constexpr int MAX_PRICE = 50;
    static constexpr float FAILED_TO_CONNECT_TIME = 4;
    // The unlock price after `paidUnlocks` unlocks paid with diamonds.
    static int PriceFor(int paidUnlocks);

    void Init();
    void TurnOnPanel(int panel);
    void UpdateBuyButtonStatus();
    void ModifyShowcaseItem();
    // The buttons.
    void CallBuyWithDiamonds();
    void BuyWithAd();
    void CallGoBackToGame();

    void BuyWithDiamonds();
    void GoBackToGame();

protected:
    void Start() override;

private:
    void BuildTabs();
    void RandomUnlock();
    // While a purchase waits for an advertisement both unlock buttons are off,
    // so a second tap cannot start a second one.
    void SetPurchasePending(bool pending);

    engine::Ref<IntervalTimer> intervalTimer;
    bool purchasePending = false;
    bool leaving = false;
};
