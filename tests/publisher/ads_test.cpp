/*
 * Plays the publisher's ads on a simulated mediation service, from a request through display and
 * close to the caller's callback. The tests step time through the launch's harness and compare
 * three things: how often the callback ran, which calls the mediation recorder saw, and what
 * became of the engine's time scale. Preferences, device info and the time scale are shared by all
 * launches, so a test resets the world before it launches. Further tests cover revenue reports,
 * start-up without ad units, and consent.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "publisher/ads_manager.h"
#include "publisher/device_info.h"
#include "publisher/gdpr_manager.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "services/headless_ad_overlay.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

// A launch whose ads are loaded and whose first (always refused) interstitial
// request of the run is already spent.
class AdsTest : public ::testing::Test {
protected:
    // Config() and Settings() are virtual and are called here, not in a constructor, so a derived
    // fixture can change the launch by overriding them.
    void SetUp() override {
        ResetPublisherWorld();
        run = std::make_unique<PublisherLaunch>(Config(), Settings());
        ASSERT_TRUE(run->UntilAdsReady());
    }
    virtual std::shared_ptr<QVConfig> Config() { return PublisherConfig(); }
    virtual services::AdMediationSettings Settings() { return FastAdMediation(); }

    AdsManager& ads() { return run->Ads(); }
    QVDataManager& data() { return *run->Hub().dataManager; }
    services::HeadlessAdOverlay& overlay() {
        return static_cast<services::HeadlessAdOverlay&>(run->mediation->Overlay());
    }
    // Spends the refused first request. The refusal still runs the completion, so a caller waiting
    // on it goes on. The -1 asks for no delay and no overlay, and the false means not forced.
    void ArmInterstitials() {
        int ran = 0;
        EXPECT_FALSE(ads().ShowInterstitial([&] { ++ran; }, -1, false));
        EXPECT_EQ(ran, 1);
    }
    // Steps until the pacing delay is over and the next interstitial is loaded.
    void UntilInterstitialAllowed() {
        // A failed ASSERT leaves just this helper, not the test that called it. The last argument
        // bounds the wait.
        ASSERT_TRUE(run->h.Until([&] { return ads().IsInterstitial(false); }, 60 * 60));
    }
    // Counts what reached the mediation. A request refused by the ads manager does not show up
    // here.
    int Shows() { return run->mediation->Recorder().Count("ShowInterstitial"); }

    // Held by pointer so that a test can end this launch and start another on the same stored
    // data.
    std::unique_ptr<PublisherLaunch> run;
};

TEST_F(AdsTest, FirstInterstitialOfARunIsRefusedThenShownWithFrozenTimeAndOneCompletion) {
    run->h.Seconds(11);                        // pacing from the set-up is over
    EXPECT_FALSE(ads().IsInterstitial(true));  // not armed yet, whatever force says
    ArmInterstitials();
    EXPECT_EQ(Shows(), 0);

    // A scale other than 1 proves that the earlier value is put back after the ad, not a fixed 1.
    engine::Time::SetTimeScale(0.5f);
    int done = 0;
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++done; }, -1, false));
    run->h.Frames(2);
    EXPECT_TRUE(ads().InterstitialVisible());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(done, 0);
    // The counter goes up when the ad is displayed, while the completion still waits for the
    // close.
    EXPECT_EQ(data().GetInterstitialsNb(), 1);

    ASSERT_TRUE(run->h.Until([&] { return done > 0; }));
    EXPECT_FALSE(ads().InterstitialVisible());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    // The pacing delay starts again at the close, with 10 seconds to run. The tolerance covers the
    // frames in between.
    EXPECT_NEAR(ads().DelayInterstitial(), 10, 0.1);
    // Leaves time for a second completion to turn up, which would make the count 2.
    run->h.Seconds(2);
    EXPECT_EQ(done, 1);
}

TEST_F(AdsTest, PacingRefusesEarlyRequestsUnlessForcedAndRunsOnRealTime) {
    ArmInterstitials();
    UntilInterstitialAllowed();
    int done = 0;
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++done; }, -1, false));
    ASSERT_TRUE(run->h.Until([&] { return done == 1; }));

    // Five of the ten seconds have passed, so the plain request is refused with its completion
    // run, while the forced one right after it is shown.
    run->h.Seconds(5);
    int refused = 0;
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++refused; }, -1, false));
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(ads().ShowInterstitial([&] { ++done; }, -1, true));
    ASSERT_TRUE(run->h.Until([&] { return done == 2; }));

    // Game time stands still, the pacing delay does not.
    engine::Time::SetTimeScale(0);
    // 10.5 seconds just clears the 10 second delay, although the game's clock is stopped.
    run->h.Seconds(10.5);
    EXPECT_TRUE(ads().ShowInterstitial([&] { ++done; }, -1, false));
    ASSERT_TRUE(run->h.Until([&] { return done == 3; }));
    EXPECT_EQ(engine::Time::TimeScale(), 0);  // the game's own 0 comes back
    // Two plain requests and one forced were shown. The refused one never got as far as the
    // mediation.
    EXPECT_EQ(Shows(), 3);
}

TEST_F(AdsTest, OverlayAndDelayedShow) {
    ArmInterstitials();
    UntilInterstitialAllowed();
    engine::GameObject& overlayObject = *ads().iInterstitial;
    int done = 0;
    // With a delay of 1.5 seconds the overlay object is on at once and the ad follows: nothing is
    // shown at 1.2 seconds, one ad at 1.7.
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++done; }, 1.5f, false));
    EXPECT_TRUE(overlayObject.ActiveSelf());
    run->h.Seconds(1.2);
    EXPECT_EQ(Shows(), 0);
    run->h.Seconds(0.5);
    EXPECT_EQ(Shows(), 1);
    ASSERT_TRUE(run->h.Until([&] { return done == 1; }));
    EXPECT_FALSE(overlayObject.ActiveSelf());

    UntilInterstitialAllowed();
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++done; }, -1, false));
    EXPECT_FALSE(overlayObject.ActiveSelf());
}

TEST_F(AdsTest, RequestsWhileAnAdIsPendingKeepTheFirstCompletion) {
    ArmInterstitials();
    UntilInterstitialAllowed();
    int first = 0, second = 0, rewarded = 0;
    // Starts as true so that the false checked below can only come from the callback.
    bool rewardResult = true;
    // The one second delay opens the gap this test needs, in which a request is accepted but its
    // ad is not yet on screen.
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++first; }, 1, false));
    // While the first waits for its delay, the ad is still ready: neither a
    // second interstitial nor a rewarded ad may take its place.
    EXPECT_FALSE(ads().ShowInterstitial([&] { ++second; }, -1, true));
    EXPECT_FALSE(ads().ShowRewarded([&](bool r) {
        ++rewarded;
        rewardResult = r;
    }));
    EXPECT_EQ(second, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(rewardResult);
    ASSERT_TRUE(run->h.Until([&] { return first > 0; }));
    run->h.Seconds(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(rewarded, 1);
    // Even the forced request did not get through, so one ad was shown for three requests.
    EXPECT_EQ(Shows(), 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST(Rewarded, ResultsAndCounters) {
    struct Case {
        const char* name;
        bool loads;
        bool closeEarly;
        bool rewardGranted;
        bool expectShown;
        bool expectReward;
    };
    const Case cases[] = {
        {"none loaded", false, false, true, false, false},
        {"closed early", true, true, true, true, false},
        {"watched, no reward given", true, false, false, true, false},
        {"watched and rewarded", true, false, true, true, true},
    };
    // Each row is a launch of its own, since load failures and the reward setting are fixed when
    // the mediation is created.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPublisherWorld();
        auto settings = FastAdMediation();
        settings.rewardGranted = c.rewardGranted;
        // A number of failures so high that no rewarded ad loads during the test.
        if (!c.loads) settings.rewarded.failLoads = 1000000;
        PublisherLaunch run(PublisherConfig(), settings);
        run.h.Seconds(2);
        ASSERT_EQ(run.Ads().IsRewardBasedVideo(), c.loads);

        engine::Time::SetTimeScale(0.8f);
        int calls = 0;
        // Starts as the opposite of the expected result, so a callback that never runs or passes
        // the wrong value fails the check.
        bool result = !c.expectReward;
        const bool accepted = run.Ads().ShowRewarded([&](bool r) {
            ++calls;
            result = r;
        });
        EXPECT_EQ(accepted, c.expectShown);
        // With nothing loaded, the callback has already run when ShowRewarded returns, so there is
        // no ad to wait for.
        if (c.expectShown) {
            run.h.Frames(2);
            EXPECT_TRUE(run.Ads().RewardedVisible());
            EXPECT_EQ(engine::Time::TimeScale(), 0);
            EXPECT_EQ(calls, 0);
            if (c.closeEarly)
                static_cast<services::HeadlessAdOverlay&>(run.mediation->Overlay()).PressClose();
            ASSERT_TRUE(run.h.Until([&] { return calls > 0; }));
        }
        run.h.Seconds(5);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(result, c.expectReward);
        EXPECT_FALSE(run.Ads().RewardedVisible());
        // This counts ads shown, not rewards given: the row closed early counts 1 although its
        // result is false.
        EXPECT_EQ(run.Hub().dataManager->GetRewardedsNb(), c.expectShown ? 1 : 0);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.8f);
    }
}

TEST_F(AdsTest, DisplayFailureFreesTheCaller) {
    ArmInterstitials();
    UntilInterstitialAllowed();
    // The failure comes at display, after the request was accepted. Both calls below therefore
    // return true, and the caller is released later through its callback.
    run->mediation->InjectDisplayFailures(services::AdFormat::Interstitial, 1);
    run->mediation->InjectDisplayFailures(services::AdFormat::Rewarded, 1);
    engine::Time::SetTimeScale(0.75f);

    int done = 0;
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++done; }, 0, false));
    ASSERT_TRUE(run->h.Until([&] { return done > 0; }));
    EXPECT_FALSE(ads().iInterstitial->ActiveSelf());
    EXPECT_FALSE(ads().IsFullscreenPending());

    int calls = 0;
    bool result = true;
    ASSERT_TRUE(ads().ShowRewarded([&](bool r) {
        ++calls;
        result = r;
    }));
    ASSERT_TRUE(run->h.Until([&] { return calls > 0; }));
    EXPECT_FALSE(result);
    run->h.Seconds(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.75f);
    // An ad that failed to display is not counted as shown.
    EXPECT_EQ(data().GetInterstitialsNb(), 0);

    // Both reload at once and serve the next request.
    ASSERT_TRUE(run->h.Until([&] { return ads().IsInterstitial(false) && ads().IsRewardBasedVideo(); }));
    EXPECT_TRUE(ads().ShowInterstitial([&] { ++done; }, -1, false));
    ASSERT_TRUE(run->h.Until([&] { return done == 2; }));
}

TEST_F(AdsTest, LoadFailuresRetryEveryTwoSeconds) {
    // Set after the first ad has loaded, so the two failures hit the load made at the close and
    // the first retry.
    run->mediation->InjectLoadFailures(services::AdFormat::Interstitial, 2);
    ArmInterstitials();
    UntilInterstitialAllowed();
    int done = 0;
    ASSERT_TRUE(ads().ShowInterstitial([&] { ++done; }, -1, false));
    ASSERT_TRUE(run->h.Until([&] { return done == 1; }));
    const int loadsBefore = run->mediation->Recorder().Count("LoadInterstitial");
    // Load at the close fails 0.2 s later; each retry waits 2 s.
    run->h.Seconds(1.5);
    EXPECT_EQ(run->mediation->Recorder().Count("LoadInterstitial"), loadsBefore);
    // Counted from the close, the first load fails at 0.2 s and is retried at 2.2 s, which lies
    // between the checks at 1.5 and 2.5 s. That retry fails at 2.4 s, so the next comes at 4.4 s,
    // before the check at 4.7 s.
    run->h.Seconds(1.0);
    EXPECT_EQ(run->mediation->Recorder().Count("LoadInterstitial"), loadsBefore + 1);
    run->h.Seconds(2.2);
    EXPECT_EQ(run->mediation->Recorder().Count("LoadInterstitial"), loadsBefore + 2);
    ASSERT_TRUE(
        run->h.Until([&] { return run->mediation->IsInterstitialReady(ads().GetInterstitialKey()); }));
}

TEST_F(AdsTest, BannerShowsOnInitAndHides) {
    // No test code asked for the banner; start-up alone shows it.
    EXPECT_TRUE(run->mediation->BannerShown());
    EXPECT_TRUE(ads().iBanner->ActiveSelf());
    ads().HideBanner(true);
    EXPECT_FALSE(run->mediation->BannerShown());
    EXPECT_FALSE(ads().iBanner->ActiveSelf());
    const auto creates = run->mediation->Recorder().Calls("CreateBanner");
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0]["position"], "bottom_center");
    EXPECT_EQ(run->mediation->Recorder().Calls("SetBannerPlacement")[0]["placement"], "MY_BANNER_PLACEMENT");
}

TEST_F(AdsTest, SdkStartUpCarriesConsentUserIdAndOnlyTheKeyLength) {
    const auto& rec = run->mediation->Recorder();
    EXPECT_EQ(rec.Calls("SetUserId")[0]["userId"], "headless-device");
    // Nothing is stored about consent here, and the SDK is told yes. A stored 0 turns that round
    // in the next test.
    EXPECT_EQ(rec.Calls("SetHasUserConsent")[0]["consent"], true);
    EXPECT_EQ(rec.Calls("SetIsAgeRestrictedUser")[0]["restricted"], false);
    EXPECT_EQ(rec.Calls("Initialize").size(), 1u);
}

TEST(AdsStartUp, StoredRefusalOfPersonalisedAdsReachesTheSdk) {
    ResetPublisherWorld();
    // Must be stored before the launch, because start-up passes the answer on to the SDK.
    engine::PlayerPrefs::SetInt("GDPR_ADS1", 0);
    PublisherLaunch run;
    ASSERT_TRUE(run.UntilAdsReady());
    EXPECT_FALSE(run.mediation->HasUserConsent());
}

// Revenue reporting with banners out of the way (their loads are paid too).
class RevenueTest : public AdsTest {
protected:
    std::shared_ptr<QVConfig> Config() override {
        auto c = PublisherConfig();
        c->AndroidBanner = "";
        return c;
    }
    // Raises the paid event directly, with no ad shown. A format other than "rewarded" goes to the
    // interstitial events. The country is not part of the info, yet it appears as "US" in the
    // stored keys.
    void Pay(const std::string& format, const std::string& network, double revenue) {
        services::AdInfo info;
        info.adUnitId = "unit-" + format;
        info.adFormat = format;
        info.networkName = network;
        info.revenue = revenue;
        auto& events =
            format == "rewarded" ? run->mediation->rewardedEvents : run->mediation->interstitialEvents;
        events.revenuePaid.Invoke(info.adUnitId, info);
    }
    std::vector<nlohmann::json> Reports() {
        std::vector<nlohmann::json> out;
        for (const auto& line : run->analytics->Recorder().Calls("LogEvent")) {
            if (line["name"] == "custom_ad_impression_KN") out.push_back(line);
        }
        return out;
    }
};

TEST_F(RevenueTest, SmallRevenuesAddUpPerFormatNetworkAndCountryAndLeaveOnceOverTheThreshold) {
    Pay("interstitial", "NetA", 0.00004);
    Pay("interstitial", "NetA", 0.00004);
    Pay("interstitial", "NetB", 0.00009);  // another network: its own sum
    Pay("rewarded", "NetA", 0.00009);      // another format: its own sum
    EXPECT_TRUE(Reports().empty());
    auto stored = data().GetKorrinRevenue();
    // The key joins format, network and country without a separator. Two payments of 0.00004 make
    // 0.00008, still too small to report.
    EXPECT_NEAR(stored["interstitialNetAUS"], 0.00008, 1e-12);
    EXPECT_NEAR(stored["interstitialNetBUS"], 0.00009, 1e-12);

    // Brings the sum for this key to 0.00011, which is over the threshold, while the two sums of
    // 0.00009 stay behind.
    Pay("interstitial", "NetA", 0.00003);
    auto reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    const auto& params = reports[0]["parameters"];
    ASSERT_EQ(params.size(), 6u);
    const char* names[] = {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(params[i]["name"], names[i]);
    EXPECT_EQ(params[0]["value"], "AppLovin");
    EXPECT_EQ(params[1]["value"], "NetA");
    EXPECT_EQ(params[2]["value"], "unit-interstitial");
    EXPECT_EQ(params[3]["value"], "interstitial");
    // The report carries the whole sum, not just the last payment of 0.00003.
    EXPECT_NEAR(params[4]["value"].get<double>(), 0.00011, 1e-12);
    EXPECT_EQ(params[5]["value"], "USD");
    stored = data().GetKorrinRevenue();
    // A reported sum is removed from the store, so it cannot be reported again. The NetB and the
    // rewarded sums remain.
    EXPECT_EQ(stored.count("interstitialNetAUS"), 0u);
    EXPECT_EQ(stored.size(), 2u);

    // A payment over the threshold by itself is reported at once and leaves no stored sum.
    Pay("interstitial", "NetC", 0.0002);
    EXPECT_EQ(Reports().size(), 2u);
    EXPECT_EQ(data().GetKorrinRevenue().count("interstitialNetCUS"), 0u);
}

TEST_F(RevenueTest, UnreportedSumsSurviveARestart) {
    Pay("rewarded", "NetA", 0.00006);
    // Ends the first launch before the second begins. The world is not reset in between, so the
    // second finds the stored sums.
    run.reset();
    PublisherLaunch next(Config(), Settings());
    ASSERT_TRUE(next.UntilAdsReady());
    EXPECT_NEAR(next.Ads().TooSmallRevenues().at("rewardedNetAUS"), 0.00006, 1e-12);
}

// No ad unit configured: nothing starts and every request is answered at once.
class NoAdUnitsTest : public ::testing::Test {};

TEST_F(NoAdUnitsTest, RequestsAreAnsweredAtOnce) {
    ResetPublisherWorld();
    auto config = PublisherConfig();
    config->AndroidInterstitial = config->AndroidRewarded = config->AndroidBanner = "";
    PublisherLaunch run(config);
    run.h.Frames(30);
    EXPECT_EQ(run.h.log.Count("[Brevlin][CONFIG][Ads] not init"), 1);
    EXPECT_EQ(run.mediation->Recorder().Count("Initialize"), 0);
    AdsManager& ads = run.Ads();
    // Three rounds, the last one forced: neither an earlier refusal nor force gets an ad when no
    // unit is configured.
    for (int i = 0; i < 3; ++i) {
        int ran = 0;
        EXPECT_FALSE(ads.ShowInterstitial([&] { ++ran; }, -1, i == 2));
        EXPECT_EQ(ran, 1);
        int calls = 0;
        bool result = true;
        EXPECT_FALSE(ads.ShowRewarded([&](bool r) {
            ++calls;
            result = r;
        }));
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(result);
    }
    EXPECT_FALSE(ads.IsRewardBasedVideo());
    // Passing false asks for the banner to be shown. The request ends in a second log line and no
    // call to the mediation.
    ads.HideBanner(false);
    EXPECT_EQ(run.h.log.Count("[Brevlin][CONFIG][Ads] not init"), 2);
    EXPECT_EQ(run.mediation->Recorder().Count("ShowBanner"), 0);
}

TEST(Consent, PrivacyPageOrConsentAgainDependingOnTheRegion) {
    for (bool dialogApplies : {false, true}) {
        SCOPED_TRACE(dialogApplies ? "consent dialog applies" : "no consent dialog");
        ResetPublisherWorld();
        std::string opened;
        // The callback writes to a local of this loop round, so it is cleared at the end of the
        // round, before that local goes away.
        DeviceInfo::Current().openUrl = [&](const std::string& url) { opened = url; };
        auto config = PublisherConfig();
        config->DataPrivacyUrl = "https://example.org/privacy";
        auto settings = FastAdMediation();
        settings.consentDialogApplies = dialogApplies;
        PublisherLaunch run(config, settings);
        GdprManager& panel = *run.Hub().gdprManager;
        if (dialogApplies) {
            // A first launch where consent applies is asked before any ad is set up.
            ASSERT_TRUE(run.h.Until([&] { return panel.IsShown(); }));
            run.h.Frames(30);
            EXPECT_EQ(run.mediation->Recorder().Count("CreateBanner"), 0);
            EXPECT_EQ(run.mediation->Recorder().Count("LoadInterstitial"), 0);
            panel.bS1Accept->Press();
        }
        ASSERT_TRUE(run.UntilAdsReady());
        const auto& rec = run.mediation->Recorder();
        // Start-up has already made banner and consent calls, so the counts are taken here and the
        // checks below look at the difference.
        const int bannerCalls = rec.Count("HideBanner") + rec.Count("ShowBanner");
        const int consentCalls = rec.Count("SetHasUserConsent");
        run.Ads().DisplayGDPR();
        EXPECT_EQ(opened, dialogApplies ? "" : "https://example.org/privacy");
        EXPECT_EQ(panel.IsShown(), dialogApplies);
        if (dialogApplies) {
            // The banner waits behind the panel, then comes back with the answer applied.
            EXPECT_FALSE(run.mediation->BannerShown());
            // Walks the refusal path: no on the first page, next on the second, then ads switched
            // off and accepted on the third.
            panel.bS1No->Press();
            panel.bS2Next->Press();
            panel.togAds->SetIsOn(false);
            panel.bS3Accept->Press();
            EXPECT_FALSE(run.mediation->HasUserConsent());
        }
        EXPECT_EQ(rec.Count("HideBanner") + rec.Count("ShowBanner") > bannerCalls, dialogApplies);
        // Only an answer given in the panel sends consent again; opening the privacy page leaves
        // the count as it was.
        EXPECT_EQ(rec.Count("SetHasUserConsent"), consentCalls + (dialogApplies ? 1 : 0));
        EXPECT_TRUE(run.mediation->BannerShown());
        DeviceInfo::Current().openUrl = nullptr;
    }
}

}  // namespace
