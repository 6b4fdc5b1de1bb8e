// The shop scene, reached from the game and played through its buttons.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/time.h"
#include "engine/graphics/animator.h"
#include "frame/game_config.h"
#include "meta/item_type_manager.h"
#include "meta/material_shop_option_setter.h"
#include "meta/shop_item_manager.h"
#include "tests/meta/shop_fixture.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

engine::GameObject* FindObject(const char* name) {
    return ShopLaunch::Find(name);
}

class Shop : public ::testing::Test {
protected:
    void SetUp() override { GameLaunch::ResetRun(); }
    void TearDown() override { engine::Time::SetTimeScale(1); }

    static int Owned(const std::string& list) {
        int n = 0;
        for (char c : list)
            n += c == ',';
        return n;
    }
};

TEST_F(Shop, ThePriceRisesByFivePerPaidUnlockUpToFifty) {
    struct Case {
        int paid;
        const char* price;
    };
    // A store may hold any int here: the ends of the range must not overflow the price.
    const Case cases[] = {{0, "5"},   {1, "10"}, {8, "45"},       {9, "50"},
                          {20, "50"}, {-3, "5"}, {INT_MAX, "50"}, {INT_MIN, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 1);
        PlayerPrefs::SetInt("skinsBoughtWithDiamonds", c.paid);
        ShopLaunch s;
        ASSERT_TRUE(s.OpenShop());
        EXPECT_EQ(s.PriceText(), c.price);
    }
}

TEST_F(Shop, TwoPaidUnlocksFromTwentySevenLeaveTwoAtPriceTwenty) {
    PlayerPrefs::SetInt("diamonds", 27);  // a fresh store otherwise: the first-run defaults are written
    ShopLaunch s;
    ASSERT_TRUE(s.OpenShop());
    EXPECT_EQ(s.PriceText(), "5");
    EXPECT_EQ(FindObject("DiamondCounter")
                  ->transform()
                  .Find("Count")
                  ->gameObject()
                  .GetComponent<engine::Text>()
                  ->GetText(),
              "27");
    PlayerPrefs::SetInt("skinsBoughtWithDiamonds", 1);  // from here as after one paid unlock
    engine::SceneManager::LoadScene(1);
    ASSERT_TRUE(s.launch.h.Until(ShopLaunch::ShopOpen));
    EXPECT_EQ(s.PriceText(), "10");

    // Each unlock first asks for an interstitial; the payment follows it.
    ASSERT_TRUE(s.Tap("BuyWithDiamonds", [] { return ShopLaunch::Diamonds() == 17; }));
    EXPECT_EQ(s.PriceText(), "15");
    EXPECT_EQ(PlayerPrefs::GetInt("skinsBoughtWithDiamonds"), 2);
    EXPECT_TRUE(s.Interactable("BuyWithDiamonds"));
    ASSERT_TRUE(s.Tap("BuyWithDiamonds", [] { return ShopLaunch::Diamonds() == 2; }));
    EXPECT_EQ(s.PriceText(), "20");
    EXPECT_FALSE(s.Interactable("BuyWithDiamonds")) << "2 diamonds do not pay 20";
    EXPECT_TRUE(s.Interactable("BuyWithAd"));
    EXPECT_EQ(Owned(s.Bought()), 3);

    // Every unlock selects the new item, and the preview wears it at once.
    ShopManager& shop = *s.Shop();
    ItemTypeManager& tab = *shop.itemTypeManager[0];
    const std::string selected = PlayerPrefs::GetString("Skin");
    EXPECT_NE(selected, "default");
    EXPECT_TRUE(ItemTypeManager::IsBought(s.Bought(), selected));
    EXPECT_TRUE(tab.Tile(selected)->selectedText->ActiveSelf());
    auto* figure = FindObject("Figure")->GetComponent<engine::SkinnedMeshRenderer>();
    EXPECT_EQ(
        figure->sharedMaterial(),
        FindObject("Figure")->GetComponent<MaterialShopOptionSetter>()->GetCurrentItemDetail().itemMaterial);
    EXPECT_NE(figure->sharedMaterial(), nullptr);
}

TEST_F(Shop, NoTapSequencePaysTwiceOrTakesTheBalanceBelowZero) {
    PlayerPrefs::SetInt("diamonds", 12);
    ShopLaunch s;
    ASSERT_TRUE(s.OpenShop());
    ShopManager& shop = *s.Shop();
    // Past the first interstitials' pause: from here a payment waits behind one.
    s.launch.h.Seconds(11);
    // Taps on the buttons while the first payment waits for its interstitial, and
    // a call that comes around the button: one price is paid for one item.
    s.Tap("BuyWithDiamonds");
    EXPECT_EQ(s.launch.mediation->Recorder().Count("ShowInterstitial"), 1);
    EXPECT_FALSE(s.Interactable("BuyWithDiamonds")) << "off from the first tap";
    EXPECT_FALSE(s.Interactable("BuyWithAd"));
    s.Tap("BuyWithDiamonds");
    s.Tap("BuyWithAd");
    shop.CallBuyWithDiamonds();
    s.launch.h.Seconds(4);  // the interstitial closes
    EXPECT_EQ(ShopLaunch::Diamonds(), 7);
    EXPECT_EQ(Owned(s.Bought()), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("skinsBoughtWithDiamonds"), 1);
    EXPECT_TRUE(s.Interactable("BuyWithAd")) << "on again once the unlock is done";

    // A payment whose balance went while it waited is refused at payment.
    PlayerPrefs::SetInt("diamonds", 10);
    shop.UpdateBuyButtonStatus();
    s.launch.h.Seconds(11);
    s.Tap("BuyWithDiamonds");
    ASSERT_EQ(s.launch.mediation->Recorder().Count("ShowInterstitial"), 2);
    PlayerPrefs::SetInt("diamonds", 3);
    s.launch.h.Seconds(4);
    EXPECT_EQ(ShopLaunch::Diamonds(), 3);
    EXPECT_EQ(Owned(s.Bought()), 2);
    EXPECT_FALSE(s.Interactable("BuyWithDiamonds"));
    shop.BuyWithDiamonds();  // even called straight
    EXPECT_EQ(ShopLaunch::Diamonds(), 3);
    EXPECT_EQ(Owned(s.Bought()), 2);
}

TEST_F(Shop, AnAdvertisementUnlocksOnlyWhenWatchedAndANoticeShowsFourSecondsWhenNoneIsReady) {
    struct Case {
        const char* name;
        float fillRate;
        bool granted;
        bool notice;
        int unlocked;
    };
    const Case cases[] = {
        {"watched", 1, true, false, 1},
        {"closed early", 1, false, false, 0},
        {"none ready", 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("diamonds", 12);
        services::AdMediationSettings ads = GameLaunch::FastAds();
        ads.fillRate = c.fillRate;
        ads.rewardGranted = c.granted;
        ShopLaunch s(ads);
        ASSERT_TRUE(s.OpenShop());
        s.launch.h.Seconds(1);  // the rewarded advertisement loads, where there is one
        s.Tap("BuyWithAd");
        EXPECT_EQ(FindObject("FailedToConnect") != nullptr, c.notice);
        // The notice goes after 4 s of real time, whatever the game's clock does.
        engine::Time::SetTimeScale(0);
        s.launch.h.Seconds(3.8);
        EXPECT_EQ(FindObject("FailedToConnect") != nullptr, c.notice);
        s.launch.h.Seconds(1.5);
        engine::Time::SetTimeScale(1);
        EXPECT_EQ(FindObject("FailedToConnect"), nullptr);
        s.launch.h.Seconds(5);  // the advertisement runs its course
        EXPECT_EQ(Owned(s.Bought()) - 1, c.unlocked);
        EXPECT_EQ(ShopLaunch::Diamonds(), 12) << "an advertisement costs no diamonds";
        EXPECT_EQ(PlayerPrefs::GetInt("skinsBoughtWithDiamonds"), 0) << "nor raises the price";
    }
}

TEST_F(Shop, TheLastItemOfATabTurnsBothButtonsOffUntilATabWithItemsLeftIsOpened) {
    PlayerPrefs::SetInt("diamonds", 100);
    ShopLaunch s;
    ASSERT_TRUE(s.OpenShop());
    ItemTypeManager& skins = *s.Shop()->itemTypeManager[0];
    std::string all = "default,";
    for (const std::string& name : skins.SkinsNotBrought())
        all += name + ",";
    // Every skin but the last is owned already: the shop opens again on that.
    const std::string last = skins.SkinsNotBrought().back();
    PlayerPrefs::SetString("allSkin", all.substr(0, all.size() - last.size() - 1));
    engine::SceneManager::LoadScene(1);
    ASSERT_TRUE(s.launch.h.Until(ShopLaunch::ShopOpen));
    EXPECT_EQ(s.Shop()->skinsNotBought, std::vector<std::string>{last});
    s.launch.h.Seconds(1);
    ASSERT_TRUE(
        s.Tap("BuyWithAd", [&last] { return ItemTypeManager::IsBought(ShopLaunch::Bought(), last); }));
    EXPECT_EQ(PlayerPrefs::GetString("Skin"), last);
    EXPECT_FALSE(s.Interactable("BuyWithDiamonds"));
    EXPECT_FALSE(s.Interactable("BuyWithAd"));

    s.ButtonOf("ShopTab").Press();  // the first tab button: still the skins
    std::vector<engine::Button*> tabs;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name == "ShopTab") tabs.push_back(b);
    ASSERT_EQ(tabs.size(), 2u);
    tabs[1]->Press();  // the ropes: all but the default to unlock
    EXPECT_EQ(s.Shop()->currentPanel, 1);
    EXPECT_TRUE(s.Interactable("BuyWithDiamonds"));
    EXPECT_TRUE(s.Interactable("BuyWithAd"));
    EXPECT_EQ(FindObject("RopePreview") != nullptr, true);
    EXPECT_EQ(FindObject("SkinPreview"), nullptr);
}

TEST_F(Shop, ATileSelectsAnOwnedItemAndTheBackButtonPlaysTheStoredLevelInIt) {
    PlayerPrefs::SetInt("valuesSet", 1);
    PlayerPrefs::SetInt("level", 2);
    PlayerPrefs::SetString("allSkin", "default,green,red,");
    PlayerPrefs::SetString("Skin", "nothing-like-it");  // a selection that names no item
    ShopLaunch s;
    ASSERT_TRUE(s.OpenShop());
    ItemTypeManager& skins = *s.Shop()->itemTypeManager[0];
    EXPECT_EQ(skins.currentSkin, "default");
    EXPECT_EQ(PlayerPrefs::GetString("Skin"), "default");
    ShopItemManager& red = *skins.Tile("red");
    EXPECT_TRUE(red.selectBtn->gameObject().ActiveSelf()) << "owned";
    EXPECT_FALSE(red.lockImage->ActiveSelf());
    EXPECT_TRUE(skins.Tile("pink")->lockImage->ActiveSelf()) << "not owned";
    EXPECT_FALSE(skins.Tile("pink")->selectBtn->gameObject().ActiveSelf());
    red.selectBtn->Press();  // a select button does not leave the scene
    EXPECT_EQ(PlayerPrefs::GetString("Skin"), "red");
    EXPECT_TRUE(red.selectedText->ActiveSelf());
    EXPECT_TRUE(skins.Tile("default")->selectBtn->gameObject().ActiveSelf());

    s.Tap("BackButton");
    ASSERT_TRUE(s.launch.UntilPlaying());
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->Name(), "2");
    EXPECT_EQ(s.Shop(), nullptr);
}

}  // namespace
