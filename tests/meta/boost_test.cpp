// The boost prompt of the real level scenes, played through its buttons.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "crowd/people_on_platform_manager.h"
#include "engine/graphics/text_mesh.h"
#include "engine/ui/canvas_group.h"
#include "frame/game_config.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "level/game_manager_kt.h"
#include "meta/boost_manager.h"
#include "meta/open_shop_panel_manager.h"
#include "publisher/ads_manager.h"
#include "rope/rope_manager.h"
#include "tests/meta/shop_fixture.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

// Level 1's course under other names, so that the stored level decides the prompt.
void CourseLevels(engine::World& w) {
    // One JSON object is renamed and dumped again for each name, so the six levels differ in
    // nothing but their names. That is why the tests can expect the same plain ledge count, 5,
    // whichever level is stored.
    nlohmann::json course = LevelOneCourse();
    for (const char* name : {"1", "2", "3", "4", "5", "6"}) {
        course["name"] = name;
        GameLaunch::RegisterLevel(w, name, course.dump());
    }
}

// Each test first writes the stored state, then launches the game, and looks at the scene only
// once UntilPlaying succeeds. The helpers below search the scene again at each call, so they still
// find the right objects after a reload, but most of them dereference the result and need a level
// to be loaded.
class Boosts : public ::testing::Test {
protected:
    void SetUp() override {
        GameLaunch::ResetRun();
        // Marks the store as already set up, so that these tests do not count as a first run. The
        // consent test resets the run again and leaves the mark out on purpose.
        PlayerPrefs::SetInt("valuesSet", 1);
    }
    void TearDown() override {
        // The switches and the boost in force are static and outlive the GameLaunch, so they are
        // put back here for the next test.
        GameConfig::ResetDefaults();
        SceneInformation::Reset();
    }

    static GameLaunch Game(services::AdMediationSettings ads = GameLaunch::FastAds()) {
        return GameLaunch(CourseLevels, ads);
    }
    static BoostManager& Prompt() { return *engine::FindObjectOfType<BoostManager>(true); }
    static GameManager_KT& Manager() { return *engine::FindObjectOfType<GameManager_KT>(); }
    static int Ledge() { return engine::FindObjectOfType<PeopleOnPlatformManager>()->initialPeopleCount; }
    static bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    // A card's button, while the prompt is on screen.
    static void Press(const char* card, const char* button) {
        // A card that is not found makes the press do nothing, and nothing is reported. A tap
        // after the prompt has gone is therefore harmless, but a test has to check the effect of a
        // press and not assume it.
        if (engine::GameObject* c = engine::GameObject::Find(card))
            c->transform().Find(button)->gameObject().GetComponent<engine::Button>()->Press();
    }
};

TEST_F(Boosts, OfferedFromTheFourthLevelWithNoThanksAfterTwoSecondsAndTheShopButtonOverIt) {
    struct Case {
        int stored;
        bool prompt;
    };
    // The two stored levels on either side of the threshold: 3 plays at once, 4 shows the prompt
    // first.
    for (const Case& c : {Case{3, false}, Case{4, true}}) {
        SCOPED_TRACE(c.stored);
        // SetUp runs once per test, not once per case, so each pass has to clear what the pass
        // before it stored.
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", c.stored);
        GameLaunch launch = Game();
        ASSERT_TRUE(launch.UntilPlaying());
        EXPECT_EQ(Shown("BoostPanel"), c.prompt);
        EXPECT_EQ(Manager().ElementsInitialised(), !c.prompt) << "the level waits for the choice";
        EXPECT_EQ(SceneInformation::savedBoost, "None");
        if (!c.prompt) continue;
        EXPECT_TRUE(Shown("SmallShopButton")) << "the shop is open to a player who has not chosen";
        EXPECT_TRUE(Shown("Longer Rope"));
        EXPECT_TRUE(Shown("More People"));
        // 1.9 s and then 0.2 s more bracket the two-second delay: the button is still absent at
        // 1.9 and present at 2.1.
        launch.h.Seconds(1.9);
        EXPECT_FALSE(Shown("NoThanks"));
        launch.h.Seconds(0.2);
        ASSERT_TRUE(Shown("NoThanks"));
        engine::GameObject::Find("NoThanks")->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(Manager().ElementsInitialised());
        EXPECT_FALSE(Shown("BoostPanel"));
        EXPECT_EQ(SceneInformation::savedBoost, "None");
        // Five is the ledge without a boost; More People makes it 15 in the next test.
        EXPECT_EQ(Ledge(), 5);
    }
}

TEST_F(Boosts, ABoostBoughtAtLevelFourHoldsForThreeMoreLoadsAndIsOfferedOnTheFifth) {
    PlayerPrefs::SetInt("level", 4);
    GameLaunch launch = Game();
    ASSERT_TRUE(launch.UntilPlaying());
    launch.h.Seconds(1);  // the rewarded advertisement loads
    Press("More People", "AdButton");
    // The level's elements are set up only after the advertisement has ended, so this wait must
    // come before the boost and the ledge are read.
    ASSERT_TRUE(launch.h.Until([] { return Manager().ElementsInitialised(); }, 600))
        << "the advertisement ends";
    EXPECT_EQ(SceneInformation::savedBoost, "More People");
    // The level just bought for is not counted: three further loads remain.
    EXPECT_EQ(SceneInformation::boostedLevelCount, 3);
    EXPECT_EQ(Ledge(), 15);
    auto* banner = engine::GameObject::Find("BoostText");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->GetComponent<engine::TextMesh>()->text, "More People");
    launch.h.Seconds(3.6);
    EXPECT_FALSE(Shown("BoostText")) << "the banner goes after 3.5 s";

    // Every load counts, a retry among them.
    for (int load = 2; load <= 5; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        launch.Levels().RestartGame();
        ASSERT_TRUE(launch.UntilPlaying());
        // The purchase was load 1 and left the counter at 3. Loads 2, 3 and 4 bring it to 2, 1 and
        // 0 and are still boosted, the last one with the counter already at 0. Load 5 finds
        // nothing left, so the prompt returns and the ledge is 5 again.
        const bool boosted = load <= 4;
        EXPECT_EQ(Shown("BoostPanel"), !boosted);
        EXPECT_EQ(Ledge(), boosted ? 15 : 5);
        EXPECT_EQ(SceneInformation::boostedLevelCount, boosted ? 4 - load : 0);
    }
    EXPECT_EQ(SceneInformation::savedBoost, "None");
}

TEST_F(Boosts, FiftyDiamondsPayOnceAndFortyNineDoNot) {
    struct Case {
        int diamonds;
        bool pays;
    };
    // One diamond short of the price, and exactly the price.
    for (const Case& c : {Case{49, false}, Case{50, true}}) {
        SCOPED_TRACE(c.diamonds);
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 5);
        PlayerPrefs::SetInt("diamonds", c.diamonds);
        GameLaunch launch = Game();
        ASSERT_TRUE(launch.UntilPlaying());
        auto* card = engine::GameObject::Find("Longer Rope");
        auto* group =
            card->transform().Find("DiamondButton")->gameObject().GetComponent<engine::CanvasGroup>();
        // A card the player cannot pay for is dimmed as well as not interactable.
        EXPECT_FLOAT_EQ(group->GetAlpha(), c.pays ? 1.0f : 0.6f);
        EXPECT_EQ(group->interactable, c.pays);
        // With the run's first interstitial request made and its pause over, the
        // payment waits behind one. Three taps, and one around the button: one
        // price at most.
        QVManager::instance->adsManager->ShowInterstitial(nullptr, -1, false);
        launch.h.Seconds(11);
        Press("Longer Rope", "DiamondButton");
        Press("Longer Rope", "DiamondButton");
        Press("More People", "DiamondButton");
        // Calls the handler directly, past the button and its interactable state, so the handler
        // itself has to refuse a second payment or one the wallet cannot cover.
        Prompt().CallDiamondButtonClick(BoostManager::LONGER_ROPE);
        // Expected in both cases, whether the diamonds suffice or not.
        EXPECT_EQ(launch.mediation->Recorder().Count("ShowInterstitial"), 1) << "one at a time";
        launch.h.Seconds(5);
        // The wallet held one price at most, so 50 goes to 0 and 49 stays untouched.
        EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), c.pays ? 0 : c.diamonds);
        EXPECT_EQ(Manager().ElementsInitialised(), c.pays);
        EXPECT_EQ(SceneInformation::savedBoost, c.pays ? "Longer Rope" : "None");
        if (c.pays) {
            // One rope upgrade for one payment; without a boost the number is 0, as the tests
            // below expect.
            EXPECT_EQ(engine::FindObjectOfType<RopeManager>()->RopeNumber(), 1);
        }
    }
}

TEST_F(Boosts, AnAdvertisementClosedEarlyStartsTheLevelWithoutABoostOrAPrice) {
    PlayerPrefs::SetInt("level", 4);
    // Enough for the 50 diamond price, so an unchanged 80 at the end shows that an unrewarded
    // advertisement does not fall back to charging the wallet.
    PlayerPrefs::SetInt("diamonds", 80);
    services::AdMediationSettings ads = GameLaunch::FastAds();
    // The advertisement still runs and ends, but grants nothing. The level has to start all the
    // same, or the player would be stuck behind the prompt.
    ads.rewardGranted = false;
    GameLaunch launch = Game(ads);
    ASSERT_TRUE(launch.UntilPlaying());
    launch.h.Seconds(1);
    Press("Longer Rope", "AdButton");
    ASSERT_TRUE(launch.h.Until([] { return Manager().ElementsInitialised(); }, 600));
    EXPECT_EQ(SceneInformation::savedBoost, "None");
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 80);
    EXPECT_EQ(engine::FindObjectOfType<RopeManager>()->RopeNumber(), 0);
}

TEST_F(Boosts, ABoostOfAnUnknownNameStartsTheLevelWithoutOne) {
    PlayerPrefs::SetInt("level", 4);
    SceneInformation::savedBoost = "Jetpack";  // what an older build might have left in force
    // Written after SetUp has reset the run and before the launch, so the level finds a boost with
    // loads remaining. At stored level 4 a run without one would stop at the prompt instead.
    SceneInformation::boostedLevelCount = 2;
    GameLaunch launch = Game();
    ASSERT_TRUE(launch.UntilPlaying());
    EXPECT_TRUE(Manager().ElementsInitialised()) << "the level does not wait for a boost that cannot come";
    EXPECT_TRUE(launch.h.log.Contains("no boost is called \"Jetpack\""));
    EXPECT_EQ(Ledge(), 5);
    EXPECT_EQ(engine::FindObjectOfType<RopeManager>()->RopeNumber(), 0);
}

TEST_F(Boosts, TheShopButtonIsTheSmallOneWithMoreInterstitialsAndGoesWhenPlayBegins) {
    struct Case {
        int stored;
        bool moreInterstitials;
        const char* button;  // the one shown at the level's start
        bool untilTouch;     // kept until the first touch
    };
    const Case cases[] = {
        {2, true, "SmallShopButton", true},
        {2, false, "BigShopButton", false},
        {5, true, "SmallShopButton", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.moreInterstitials ? " more" : ""));
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", c.stored);
        // Set before the launch because the choice between the small and the big button is already
        // made when the level starts.
        GameConfig::MOREINTERCALLS = c.moreInterstitials;
        GameLaunch launch = Game();
        ASSERT_TRUE(launch.UntilPlaying());
        auto& shop = *engine::FindObjectOfType<OpenShopPanelManager>();
        EXPECT_EQ(shop.shopButtonParent->name, c.button);
        // From level 4 on the boost prompt holds the level back, so it has to be closed first. The
        // level 2 cases have no prompt to close.
        if (c.stored > 3) Prompt().ContinueGame();  // a choice made: play is about to begin
        launch.h.Seconds(0.5);
        EXPECT_EQ(Shown(c.button), c.untilTouch);
        if (!c.untilTouch) continue;
        // Down and up are pushed a frame apart, so the press is seen as a touch of its own before
        // it is released.
        engine::InputSystem::Get()->PushPointer({engine::PointerEvent::Kind::Down, {700, 900}, 0});
        launch.h.Frames(1);
        engine::InputSystem::Get()->PushPointer({engine::PointerEvent::Kind::Up, {700, 900}, 0});
        launch.h.Seconds(0.5);
        EXPECT_FALSE(Shown(c.button));
    }
}

TEST_F(Boosts, ATouchOnAnotherScreenLeavesTheShopButtonUntilTheTouchToPlay) {
    // A first launch where consent applies: the consent panel is in front of
    // level 1, whose shop button waits for the touch that starts play.
    GameLaunch::ResetRun();
    // The first-run mark written by the fixture is not set again after the reset above, so this
    // launch counts as a first one.
    services::AdMediationSettings ads = GameLaunch::FastAds();
    ads.consentDialogApplies = true;
    GameLaunch launch = Game(ads);
    ASSERT_TRUE(launch.h.Until([] { return Shown("Accept") && Shown("SmallShopButton"); }, 600));
    // The button must already be listening for a touch. Otherwise the taps below would leave it in
    // place for the wrong reason and the test would prove nothing.
    ASSERT_TRUE(
        launch.h.Until([] { return engine::FindObjectOfType<OpenShopPanelManager>()->hideOnScreenTouch; }));
    // Taps go through the input system at a screen position, not through Button::Press, because
    // the test is about what a screen touch hides.
    auto tap = [&launch](engine::Vector2 at) {
        engine::InputSystem::Get()->PushPointer({engine::PointerEvent::Kind::Down, at, 0});
        launch.h.Frames(1);
        engine::InputSystem::Get()->PushPointer({engine::PointerEvent::Kind::Up, at, 0});
        launch.h.Seconds(0.5);
    };
    // The object must be in the scene: the result of Find is used unchecked.
    auto centre = [](const char* name) {
        return engine::GameObject::Find(name)
            ->GetComponent<engine::RectTransform>()
            ->GetScreenRect()
            .Center();
    };
    tap(centre("Accept"));
    EXPECT_FALSE(Shown("Accept")) << "the consent was answered";
    EXPECT_TRUE(Shown("SmallShopButton")) << "answering the consent panel is no touch to play";
    tap(centre("VibrationButton"));
    // Shows that the tap really reached the switch, so the shop button staying is not due to a
    // missed tap.
    EXPECT_EQ(PlayerPrefs::GetInt("isUsingVibrations"), 1);
    EXPECT_TRUE(Shown("SmallShopButton")) << "nor is the vibration switch";
    ASSERT_TRUE(Shown("PlayButtonPressDetector"));
    // Play begins through this detector, and only now may the shop button go.
    tap(centre("PlayButtonPressDetector"));
    EXPECT_FALSE(Shown("SmallShopButton"));
}

}  // namespace
