// The social network's SDK: started from the settings, and its screen over the game.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "publisher/ads_manager.h"
#include "publisher/fb_manager.h"
#include "publisher/gdpr_manager.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "services/headless_ad_overlay.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

// Changes only the application id of the common test config; an empty id is the case of a network
// that is not set up.
std::shared_ptr<QVConfig> WithApp(const std::string& appId) {
    auto config = PublisherConfig();
    config->FbAppId = appId;
    return config;
}

// Starting and activating are counted apart because a failed start still counts as one Init call
// but must lead to no activation. Without an id neither of them happens.
TEST(SocialSdk, StartsOnlyWithAnApplicationIdAndActivatesTheAppOnceInitialised) {
    struct Case {
        const char* appId;
        bool failInit;
        int inits, activations;
        // Null means that the case expects no particular message, and the log is not searched.
        const char* log;
    };
    const Case cases[] = {
        {"", false, 0, 0, "[Brevlin][CONFIG][Facebook] not init"},
        {"1234567890", false, 1, 1, nullptr},
        {"1234567890", true, 1, 0, "Failed to Initialize the Facebook SDK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.appId) + (c.failInit ? " failing" : ""));
        ResetPublisherWorld();
        auto config = WithApp(c.appId);
        PublisherLaunch run(config);
        // This has to come before the first wait, while the start has been asked for but not yet
        // answered.
        if (c.failInit) run.social->FailNextInit();  // the start under way fails
        ASSERT_TRUE(run.UntilAdsReady());            // the ad SDK has said that no consent question applies
        EXPECT_EQ(run.social->Recorder().Count("Init"), c.inits);
        EXPECT_EQ(run.social->Recorder().Count("ActivateApp"), c.activations);
        if (c.log) {
            EXPECT_TRUE(run.h.log.Contains(c.log));
        }
    }
}

// Activation depends on the analytics answer as well as on a finished start. Where no dialog
// applies, a player who was never asked counts as agreeing, but a stored refusal still holds.
TEST(SocialSdk, TheAppIsActivatedOnlyForAPlayerWhoAgreedToAnalytics) {
    struct Case {
        const char* name;
        bool asked;           // a consent dialog applies where the player is
        int storedAnalytics;  // -1: never answered
        // Activations expected before the panel is answered in this run.
        int beforeAnswer;
        bool thenAccepts;  // on the first launch's panel, or later from the settings
    };
    const Case cases[] = {
        {"no dialog, never asked", false, -1, 1, false},
        {"no dialog, analytics refused", false, 0, 0, false},
        {"dialog open on the first launch", true, -1, 0, true},
        {"dialog region, analytics refused earlier", true, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetPublisherWorld();
        // Stored answers must be in place before the launch. Ads are always accepted here, so the
        // analytics answer alone decides the outcome.
        if (c.storedAnalytics >= 0) {
            engine::PlayerPrefs::SetInt(std::string(QVDataManager::GDPR_ANALYTICS) + "1", c.storedAnalytics);
            engine::PlayerPrefs::SetInt(std::string(QVDataManager::GDPR_ADS) + "1", 1);
        }
        auto mediation = FastAdMediation();
        mediation.consentDialogApplies = c.asked;
        PublisherLaunch run(WithApp("1234567890"), mediation);
        // On a first launch with a dialog the start stops at the consent question, so the wait is
        // for that question and not for ready ads.
        if (c.asked && c.storedAnalytics < 0)
            ASSERT_TRUE(run.h.Until([&] { return run.Ads().AwaitingConsent(); }));
        else
            ASSERT_TRUE(run.UntilAdsReady());
        // Most of the interest is in counts of 0, which mean something only if a wrong activation
        // has had frames in which to happen.
        run.h.Frames(10);
        EXPECT_EQ(run.social->Recorder().Count("ActivateApp"), c.beforeAnswer);
        if (!c.thenAccepts) continue;

        GdprManager& panel = *run.Hub().gdprManager;
        // On the first launch the panel may be open already; with an earlier answer it is opened
        // on request, as from the settings.
        if (!panel.IsShown()) run.Ads().DisplayGDPR();
        ASSERT_TRUE(panel.IsShown());
        panel.bS1Accept->Press();
        run.h.Frames(10);
        EXPECT_EQ(run.social->Recorder().Count("ActivateApp"), 1);
        run.Ads().DisplayGDPR();
        panel.bS1Accept->Press();
        EXPECT_EQ(run.social->Recorder().Count("ActivateApp"), 1) << "activated once only";
    }
}

// Two things can freeze the game, the network's screen and an advertisement. The end of one must
// not restart time while the other is still up.
TEST(SocialSdk, ItsScreenFreezesTheGameButNeverRestartsItUnderAnAdvertisement) {
    ResetPublisherWorld();
    PublisherLaunch run(WithApp("1234567890"));
    ASSERT_TRUE(run.UntilAdsReady());
    // False stands for the network's screen covering the game, true for the game being visible
    // again.
    run.social->SetGameShown(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    run.social->SetGameShown(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    AdsManager& ads = run.Ads();
    ads.ShowInterstitial(nullptr, -1, true);  // arms
    ASSERT_TRUE(run.h.Until([&] { return ads.IsInterstitial(true); }));
    ASSERT_TRUE(ads.ShowInterstitial(nullptr, -1, true));
    ASSERT_TRUE(run.h.Until([&] { return ads.InterstitialVisible(); }));
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    // The network's screen opens and closes entirely under the advertisement. Setting the time
    // scale back to 1 without asking about the ad would fail the next check.
    run.social->SetGameShown(false);
    run.social->SetGameShown(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the advertisement is still on screen";
    // The cast is unchecked and relies on the test launch using the headless overlay, which offers
    // a close button to press.
    static_cast<services::HeadlessAdOverlay&>(run.mediation->Overlay()).PressClose();
    ASSERT_TRUE(run.h.Until([&] { return !ads.InterstitialVisible(); }));
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

}  // namespace
