// The reward multiplier: no screen of the game offers it, so its panel is built here.
#include <gtest/gtest.h>

#include <string>

#include "content/ui_builder.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "frame/pop_in_animation.h"
#include "meta/diamond_saver.h"
#include "meta/reward_multiplier.h"
#include "tests/meta/shop_fixture.h"
#include "tests/support/harness.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;
using namespace ui_builder;

namespace {

// Wires by hand the fields that RewardMultiplier uses. It does not start the bar: a test calls
// Init with the base amount afterwards.
RewardMultiplier& BuildPanel(engine::Scene& scene) {
    engine::Canvas& canvas = CreateCanvas(scene, "MultiplierCanvas");
    auto& panel = Element(canvas.transform(), "RewardMultiplier", {0.5f, 0.5f}, {0, 0}, {900, 700});
    auto& m = panel.gameObject().AddComponent<RewardMultiplier>();
    auto& row = Element(panel.transform(), "Row", {0.5f, 0.5f}, {0, 0}, {500, 60});
    m.multiplierRow = &row.gameObject();
    // The needle is a child of the row and anchored to its middle, so its x counts from the
    // centre: 0 is the middle of the bar, and the sweep's ends at -200 and 200 lie inside the
    // row's 500 width.
    m.multiplierSlider = &Element(row.transform(), "Needle", {0.5f, 0.5f}, {0, 0}, {10, 80});
    m.diamondAmountText =
        &AddText(Element(panel.transform(), "Amount", {0.5f, 0.5f}, {0, 120}, {300, 80}), "", 50);
    m.initialDiamondAmountText =
        &AddText(Element(panel.transform(), "Base", {0.5f, 0.5f}, {0, 200}, {300, 80}), "", 50);
    m.multiplyButton = &Element(panel.transform(), "Multiply", {0.5f, 0}, {0, 40}, {300, 100}).gameObject();
    auto& next = Element(panel.transform(), "Next", {0.5f, 0}, {0, 160}, {300, 100});
    m.nextButtonAnim = &next.gameObject().AddComponent<PopInAnimation>();
    m.levelCompleteText = &Element(panel.transform(), "Heading", {0.5f, 1}, {0, -20}, {600, 100});
    return m;
}

// The panel in the level on screen (the main scene's objects go when a level loads).
RewardMultiplier& BuildPanel(ShopLaunch& s) {
    // EXPECT_TRUE and not ASSERT_TRUE, because the fatal form returns without a value and cannot
    // be used in a function that returns a reference.
    EXPECT_TRUE(s.launch.h.Until([] { return engine::FindObjectOfType<TestOutcome>() != nullptr; }));
    return BuildPanel(*engine::SceneManager::GetActiveScene());
}

// The needle where the test wants it, then one frame for the amount to follow.
std::string AmountAt(testing_support::Harness& h, RewardMultiplier& m, float x) {
    // The clock is stopped for the frame because the needle covers 400 units a second, about 6.7
    // in a sixtieth of a second. That could carry it from 49.9 over the zone edge at 50 before the
    // amount is read.
    m.multiplierSlider->SetAnchoredPosition({x, 0});
    m.startedSlider = true;
    engine::Time::SetTimeScale(0);  // the needle's sweep stands still
    h.Frames(1);
    engine::Time::SetTimeScale(1);
    return m.diamondAmountText->GetText();
}

TEST(RewardMultiplier, TheZoneUnderTheNeedleMultipliesTheAmountOnShow) {
    GameLaunch::ResetRun();
    ShopLaunch s;
    RewardMultiplier& m = BuildPanel(s);
    m.Init(7);
    EXPECT_EQ(m.initialDiamondAmountText->GetText(), "7");
    EXPECT_FALSE(m.nextButtonAnim->IsEnabled()) << "the next button waits";
    struct Case {
        float x;
        const char* shown;
    };
    // With a base of 7 the zones are symmetric about the middle: closer than 50 pays four times
    // (28), from 50 to just under 150 twice (14), and from 150 outwards once (7). An edge belongs
    // to the outer, lower zone, so 50 gives 14 and 150 gives 7.
    const Case cases[] = {{0, "+28"},    {49.9f, "+28"}, {-49.9f, "+28"}, {50, "+14"},
                          {-149, "+14"}, {150, "+7"},    {-200, "+7"},    {200, "+7"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(AmountAt(s.launch.h, m, c.x), c.shown);
    }
    // It sweeps from one end to the other in a second, and back.
    m.Init(7);
    EXPECT_FLOAT_EQ(m.multiplierSlider->GetAnchoredPosition().x, -200);
    s.launch.h.Seconds(0.5);
    // Half a second at 400 units a second is 200 units, from -200 to 0. The tolerance of 12 allows
    // for a little over one frame of travel.
    EXPECT_NEAR(m.multiplierSlider->GetAnchoredPosition().x, 0, 12);
    s.launch.h.Seconds(0.5);
    EXPECT_NEAR(m.multiplierSlider->GetAnchoredPosition().x, 200, 12);
    s.launch.h.Seconds(0.5);
    EXPECT_NEAR(m.multiplierSlider->GetAnchoredPosition().x, 0, 12);
}

// The base of 7 in the fourfold zone shows 28, and a granted reward stores 10 + 28 = 38. An
// advertisement closed early leaves the stored 10 alone.
TEST(RewardMultiplier, AWatchedAdvertisementAddsTheAmountOnShowOnTopOfWhatWasStored) {
    struct Case {
        const char* name;
        bool granted;
        int stored;
    };
    for (const Case& c : {Case{"watched", true, 10 + 28}, Case{"closed early", false, 10}}) {
        SCOPED_TRACE(c.name);
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("diamonds", 10);  // the level's win stored its diamonds already
        services::AdMediationSettings ads = GameLaunch::FastAds();
        ads.rewardGranted = c.granted;
        ShopLaunch s(ads);
        RewardMultiplier& m = BuildPanel(s);
        engine::FindObjectOfType<DiamondSaver>()->Init();  // the level's wallet
        s.launch.h.Seconds(1);                             // a rewarded advertisement loads
        m.Init(7);
        // The press has to come while the needle is in the middle zone. From -200 it gets there
        // after some 150 units, well under half a second; the 120 frames allow a whole sweep there
        // and back.
        ASSERT_TRUE(s.launch.h.Until([&m] { return m.diamondAmountText->GetText() == "+28"; }, 120));
        m.CallMutliplyDiamonds();
        // The second call must not ask for another advertisement or pay twice, hence the count of
        // 1 and the single 28 below.
        m.CallMutliplyDiamonds();  // a second tap while it shows
        s.launch.h.Seconds(6);
        EXPECT_EQ(s.launch.mediation->Recorder().Count("ShowRewardedAd"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), c.stored);
        // A granted reward ends the offer: the bar stops, the multiply button goes and the next
        // button comes. Without the reward the panel stays as it was, so the player can press
        // again.
        EXPECT_EQ(m.startedSlider, !c.granted);
        EXPECT_EQ(m.multiplyButton->ActiveSelf(), !c.granted);
        EXPECT_EQ(m.nextButtonAnim->IsEnabled(), c.granted);
        if (!c.granted) {
            EXPECT_TRUE(s.launch.h.log.Contains("No Internet"));
        }
    }
}

// Runs on a bare Harness without a GameLaunch, so the panel goes straight into the active scene
// with no level to wait for.
TEST(RewardMultiplier, NothingToMultiplyShowsNoBarAndWithoutTheSdkThePressDoesNothing) {
    GameLaunch::ResetRun();
    testing_support::Harness h;  // no SDK hub
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    RewardMultiplier& m = BuildPanel(scene);
    h.Frames(1);
    // With a base of 0, the bar, the amount and the multiply button are hidden and the next button
    // is enabled at once, so the player is not held up.
    m.Init(0);
    EXPECT_FALSE(m.multiplierRow->ActiveSelf());
    EXPECT_FALSE(m.diamondAmountText->gameObject().ActiveSelf());
    EXPECT_TRUE(m.nextButtonAnim->IsEnabled());
    EXPECT_FALSE(m.multiplyButton->ActiveSelf());

    // The same panel is used again after Init(0): a base above zero must set the bar going once
    // more, or the startedSlider check below would fail.
    m.Init(5);
    m.CallMutliplyDiamonds();
    h.Frames(2);
    EXPECT_TRUE(m.startedSlider) << "no advertisement, nothing changes";
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 0);
}

}  // namespace
