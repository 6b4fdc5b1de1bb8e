// The analytics session: what is recorded, and what reaches the publisher's server.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/net/web_requests.h"
#include "engine/ui/button.h"
#include "publisher/ads_manager.h"
#include "publisher/analytics_manager.h"
#include "publisher/device_info.h"
#include "publisher/gdpr_manager.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "services/headless_ad_overlay.h"
#include "tests/support/harness_local_server.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

// ordered_json keeps object keys in the order they were parsed, so items() gives the order of the
// posted text. A plain nlohmann::json sorts its keys, and the order checks below would then
// compare against the alphabet instead of what was sent.
std::vector<std::string> Keys(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.push_back(key);
    return keys;
}

// Each test gets its own fixture and so its own server. Tests hold their PublisherLaunch in a
// local variable, which is destroyed before the fixture's server member, so the server is there
// for as long as a launch may post to it.
class AnalyticsTest : public ::testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so a server that did not start
    // shows up as one clear failure and not as a series of missing posts.
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        ResetPublisherWorld();
    }

    // The server's address is read at each call and put into a fresh config, so posts go to this
    // fixture's server. Preferences and server state that a test wants in place must be set before
    // the call, because the launch is constructed here.
    std::unique_ptr<PublisherLaunch> Launch() {
        auto config = PublisherConfig();
        config->gameQvId = "ropeslide";
        config->UrlProd = server.ApiBase();
        return std::make_unique<PublisherLaunch>(config);
    }

    AnalyticsManager& Analytics(PublisherLaunch& run) { return *run.Hub().analyticsManager; }

    // The session records that reached the server, parsed in their key order.
    std::vector<nlohmann::ordered_json> Posted(PublisherLaunch& run, size_t atLeast) {
        // The outcome of this wait is not returned. If it gives up early the list is simply
        // shorter than atLeast, which is why tests check a size before they index.
        run.h.UntilRealTime([&] { return server.Received("/v6/analytics/session").size() >= atLeast; });
        std::vector<nlohmann::ordered_json> out;
        for (const auto& r : server.Received("/v6/analytics/session"))
            out.push_back(nlohmann::ordered_json::parse(r["body"].get<std::string>()));
        // The body was received as text inside the server's own record, so it is taken out as a
        // string and parsed a second time. A body that is not JSON throws here and fails the test.
        return out;
    }

    LocalPublisherServer server;
};

// Three games cover the three states a record can have: the first is won after two seconds, the
// second is lost in the same frame it starts, and the third is cut off by the pause. Each sent
// value is then checked against this timeline.
TEST_F(AnalyticsTest, ASessionPostedOnPauseArrivesOnceWithItsRecordsInKeyOrder) {
    auto run = Launch();
    QVManager& hub = run->Hub();
    run->h.Frames(20);
    hub.OnGameStarted(1);
    run->h.Seconds(2);
    hub.OnGameFinished(true, 0);
    hub.OnGameStarted(2);
    hub.OnGameFinished(false, 0);
    hub.OnGameStarted(3);  // still running at the pause
    run->h.Seconds(1.5);
    // Of these three numbers only 3 becomes an event, custom_event_3 with the count 2. The other
    // two, 16 and -1, must leave no trace under the names they would have had.
    Analytics(*run).AddCustomEvent(3, 2);
    Analytics(*run).AddCustomEvent(16, 1);
    Analytics(*run).AddCustomEvent(-1, 1);
    // The pause is what sends the session. The frame after it runs while the application is still
    // paused, so the finish that follows belongs to a game whose session has already been closed.
    run->h.world.SendApplicationPause(true);
    run->h.Frames(1);
    hub.OnGameFinished(true, 0);  // began before the pause: ignored
    run->h.world.SendApplicationPause(false);

    const auto posted = Posted(*run, 1);
    // The first wait ends as soon as one record is in. These extra frames give a second post, for
    // instance one caused by the resume, the chance to appear before the count is checked.
    run->h.Frames(10);
    ASSERT_EQ(server.Received("/v6/analytics/session").size(), 1u);
    const auto& app = posted[0];
    // Comparing whole vectors checks names, number and order at once, so a field that is added,
    // renamed or moved in the session record has to be changed here as well.
    EXPECT_EQ(Keys(app), (std::vector<std::string>{"device_key", "device_platform", "device_advertising_id",
                                                   "device_model", "device_os_version", "device_memory_size",
                                                   "device_processor_count", "device_processor_frequency",
                                                   "device_processor_type", "game_key", "game_version",
                                                   "game_ab_testing", "sdk_version", "session"}));
    const auto& session = app["session"];
    EXPECT_EQ(Keys(session), (std::vector<std::string>{"key",
                                                       "is_first",
                                                       "nb_start",
                                                       "nb_win",
                                                       "nb_lose",
                                                       "playtime",
                                                       "time_load",
                                                       "time_no_ads",
                                                       "time_ads",
                                                       "fps",
                                                       "fps_no_ads",
                                                       "fps_ads",
                                                       "app_tracking_status",
                                                       "push_notif_status",
                                                       "tenjin",
                                                       "bundleID",
                                                       "mmp",
                                                       "mediation",
                                                       "installerName",
                                                       "events",
                                                       "games",
                                                       "inApps",
                                                       "ads_interstitial",
                                                       "ads_rewarded",
                                                       "ads_banner"}));
    EXPECT_EQ(Keys(session["games"][0]), (std::vector<std::string>{"level", "score", "status", "playtime"}));
    EXPECT_EQ(Keys(session["tenjin"]),
              (std::vector<std::string>{"is_init", "advertising_id", "ad_network", "campaign_id",
                                        "campaign_name", "site_id", "referrer", "deferred_deeplink_url",
                                        "clicked_tenjin_link", "is_first_session"}));
    EXPECT_EQ(app["game_key"], "ropeslide");
    EXPECT_EQ(app["sdk_version"], "1.33.1");
    EXPECT_EQ(session["key"].get<std::string>().size(), 36u);
    EXPECT_EQ(session["is_first"], true);
    // nb_start stays at 1 although three games were started, so it must not be read as a count of
    // games; the games list is what holds those.
    EXPECT_EQ(session["nb_start"], 1);
    EXPECT_EQ(session["nb_win"], 1);
    EXPECT_EQ(session["nb_lose"], 1);
    ASSERT_EQ(session["games"].size(), 3u);
    EXPECT_EQ(session["games"][0]["status"], "WIN");
    // Playtime is in milliseconds: the two seconds stepped between start and finish give about
    // 2000, and the tolerance allows for whole frames.
    EXPECT_NEAR(session["games"][0]["playtime"].get<int>(), 2000, 20);
    EXPECT_EQ(session["games"][1]["status"], "LOSE");
    EXPECT_EQ(session["games"][2]["status"], "START");
    // This game never finished, so its playtime has to be measured at the pause: the 1.5 seconds
    // stepped after its start, about 1500.
    EXPECT_NEAR(session["games"][2]["playtime"].get<int>(), 1500, 40);
    EXPECT_EQ(session["events"]["custom_event_3"], 2);
    EXPECT_FALSE(session["events"].contains("custom_event_16"));
    EXPECT_FALSE(session["events"].contains("custom_event_-1"));
    EXPECT_EQ(session["mmp"], "ADJUST");
    EXPECT_EQ(session["mediation"], "APPLOVIN");
    // The resumed session is a new one, and the finish from before the pause is not in it.
    EXPECT_TRUE(Analytics(*run).HasSession());
    EXPECT_TRUE(Analytics(*run).GetSession().games.empty());
    EXPECT_NE(Analytics(*run).GetSession().key, session["key"]);
}

// Refusal has to hold at both moments that otherwise send a session, the pause and the quit, and
// for each of the other receivers: attribution, the analytics collection and the install provider.
TEST_F(AnalyticsTest, WithAnalyticsRefusedNothingIsPostedAndAttributionGetsNoDeviceData) {
    // The refusal is stored before the launch, so the answer is already there when the start
    // decides what each provider may do. Stored afterwards, it would come too late for the Connect
    // call checked below.
    engine::PlayerPrefs::SetInt(std::string(QVDataManager::GDPR_ANALYTICS) + "1", 0);
    auto run = Launch();
    ASSERT_TRUE(run->UntilAdsReady());
    run->Hub().OnGameStarted(1);
    run->Hub().OnGameFinished(true, 0);
    run->h.world.SendApplicationPause(true);
    run->h.world.SendApplicationPause(false);
    run->h.world.Quit();
    // Waiting for requests under way makes the empty list meaningful; without it a post that was
    // merely slow would go unseen.
    engine::net::WebRequests::Get()->Drain(2);
    EXPECT_TRUE(server.Received("/v6/analytics/session").empty());

    const auto& calls = run->attribution->Recorder().Lines();
    auto optOut = std::find_if(calls.begin(), calls.end(),
                               [](const auto& l) { return l.value("call", "") == "OptOut"; });
    auto connect = std::find_if(calls.begin(), calls.end(),
                                [](const auto& l) { return l.value("call", "") == "Connect"; });
    // Both calls must have been found before their positions are compared, since an iterator at
    // the end would still give a distance, and the order check could pass without an OptOut or
    // Connect behind it.
    ASSERT_NE(optOut, calls.end());
    ASSERT_NE(connect, calls.end());
    // The refusal must reach attribution before it connects, so that the connection is already
    // made under it.
    EXPECT_LT(optOut - calls.begin(), connect - calls.begin());
    for (const auto& line : calls) {
        // Not every recorded call carries this field, and reading a missing key from a const json
        // object with [] is undefined, so contains() has to come first.
        if (line.contains("deviceData")) {
            EXPECT_FALSE(line["deviceData"].get<bool>()) << line.dump();
        }
    }
    EXPECT_FALSE(run->analytics->CollectionEnabled());
    EXPECT_FALSE(run->install->IsStarted()) << "the install provider's start reports the device";
}

TEST_F(AnalyticsTest, AQuitPostsTheLastSession) {
    auto run = Launch();
    run->h.Frames(30);
    run->Hub().OnGameStarted(4);
    run->h.world.Quit();
    // After the quit no further frame is stepped by the test, so the last post has to be finished
    // by draining the queue. The result is checked here because a request left unfinished would
    // mean a lost session.
    EXPECT_TRUE(engine::net::WebRequests::Get()->Drain(60));
    const auto posted = Posted(*run, 1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0]["session"]["games"][0]["level"], 4);
    // Unlike a pause followed by a resume, a quit opens no new session.
    EXPECT_FALSE(run->Hub().analyticsManager->HasSession());
}
TEST_F(AnalyticsTest, APlayerWhoMayStillBeAskedIsReportedOnlyOnceTheyAgree) {
    // A fresh install: where no consent dialog applies the player is reported
    // as soon as the SDK says so; where one applies, nothing identifies the
    // player until the panel is answered, even if the game is left meanwhile.
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "consent dialog applies" : "no consent dialog");
        // SetUp runs once for the test and not once per pass, so stored answers and received posts
        // are cleared here. Otherwise the second pass would start with the first one's record on
        // the server.
        ResetPublisherWorld();
        server.Reset();
        auto config = PublisherConfig();
        config->gameQvId = "ropeslide";
        config->UrlProd = server.ApiBase();
        auto mediation = FastAdMediation();
        mediation.consentDialogApplies = asked;
        PublisherLaunch run(config, mediation);
        if (asked)
            ASSERT_TRUE(run.h.Until([&] { return run.Ads().AwaitingConsent(); }));
        else
            ASSERT_TRUE(run.UntilAdsReady());
        run.Hub().OnGameStarted(1);
        run.Hub().OnGameFinished(true, 0);
        run.h.world.SendApplicationPause(true);
        run.h.world.SendApplicationPause(false);
        // In the pass with the dialog the expected number of posts is zero, so the queue is
        // drained first to rule out one still on its way.
        engine::net::WebRequests::Get()->Drain(5);
        EXPECT_EQ(server.Received("/v6/analytics/session").size(), asked ? 0u : 1u);
        EXPECT_EQ(run.analytics->CollectionEnabled(), !asked);
        bool deviceDataSent = false;
        // One call with device data is enough to set the flag. Calls without the field count as
        // false.
        for (const auto& line : run.attribution->Recorder().Lines())
            deviceDataSent = deviceDataSent || line.value("deviceData", false);
        EXPECT_EQ(deviceDataSent, !asked);
        EXPECT_EQ(run.install->IsStarted(), !asked);
        if (!asked) continue;

        // No frame is stepped between the press and the next three checks, so agreeing has to
        // switch on collection, attribution and the install provider within the press itself.
        run.Hub().gdprManager->bS1Accept->Press();
        EXPECT_TRUE(run.analytics->CollectionEnabled());
        EXPECT_EQ(run.attribution->Recorder().Lines().back().value("call", ""), "OptIn");
        EXPECT_TRUE(run.install->IsStarted());
        // The resume above began another session, and this pause sends it. A total of one also
        // shows that the session held back before the answer is not sent along with it.
        run.h.world.SendApplicationPause(true);
        EXPECT_EQ(Posted(run, 1).size(), 1u);
    }
}

TEST_F(AnalyticsTest, LoadTimeAndFrameRatesRoundHalvesToEven) {
    // The first ten frames as two runs of equal frames, with sums that binary
    // fractions hold exactly where the rounding is at a half.
    struct Case {
        int n1;
        double dt1;
        double dt2;
        int timeLoad;
    };
    // The sums are 0.6, 0.5, 1.5 and 2.5 seconds and must give 1, 0, 2 and 2. Rounding halves
    // upwards would give 1, 1, 2 and 3, so the second and fourth rows tell the two ways apart.
    for (const Case c :
         {Case{10, 0.06, 0, 1}, Case{6, 0.0625, 0.03125, 0}, Case{8, 0.125, 0.25, 2}, Case{10, 0.25, 0, 2}}) {
        SCOPED_TRACE(c.n1 * c.dt1 + (10 - c.n1) * c.dt2);
        ResetPublisherWorld();
        server.Reset();
        auto run = Launch();
        run->h.Frames(c.n1, c.dt1);
        run->h.Frames(10 - c.n1, c.dt2);
        // Ninety frames of a thirtieth of a second make three seconds at 30 frames per second. The
        // first ten frames must stay out of this: with 0.6 seconds of loading added, the time
        // would be 3.6 and round to 4.
        run->h.Frames(90, 1.0 / 30);
        run->h.world.SendApplicationPause(true);
        const auto posted = Posted(*run, 1);
        ASSERT_EQ(posted.size(), 1u);
        const auto& s = posted[0]["session"];
        EXPECT_EQ(s["time_load"], c.timeLoad);
        EXPECT_EQ(s["fps_no_ads"], 30);
        EXPECT_EQ(s["time_no_ads"], 3);
        // No advertisement was shown, so there are no frames and no time to divide; the rate must
        // come out as 0.
        EXPECT_EQ(s["fps_ads"], 0);
        EXPECT_EQ(s["time_ads"], 0);
    }
}

TEST_F(AnalyticsTest, PaidImpressionsAndAdEventsComeFromTheAdsManager) {
    auto run = Launch();
    ASSERT_TRUE(run->UntilAdsReady());
    AdsManager& ads = run->Ads();
    ads.ShowInterstitial(nullptr, -1, true);  // the first request of a run only arms
    ASSERT_TRUE(run->h.Until([&] { return ads.IsInterstitial(true); }));
    ASSERT_TRUE(ads.ShowInterstitial(nullptr, -1, true));
    ASSERT_TRUE(run->h.Until([&] { return ads.InterstitialVisible(); }));
    // This second passes with the advertisement on screen and is what time_ads and fps_ads are
    // measured from at the end.
    run->h.Seconds(1);
    static_cast<services::HeadlessAdOverlay&>(run->mediation->Overlay()).PressClose();
    ASSERT_TRUE(run->h.Until([&] { return !ads.InterstitialVisible(); }));
    run->h.Seconds(1);

    // This is a reference to the manager's own session, not a copy, so it is read before the pause
    // below closes that session.
    SessionData& session = run->Hub().analyticsManager->GetSession();
    ASSERT_EQ(session.ads_interstitial.size(), 1u);
    EXPECT_EQ(session.ads_interstitial[0].network_name, "SimNetwork");
    EXPECT_EQ(session.ads_interstitial[0].country_code, "US");
    EXPECT_EQ(session.ads_interstitial[0].ad_unit_id, "test-interstitial");
    EXPECT_FALSE(session.ads_banner.empty());
    // Events are kept as a sequence of name and count pairs, so the lookup walks through them; a
    // name that was never recorded counts as 0.
    auto count = [&](const std::string& name) {
        for (const auto& [n, c] : session.events)
            if (n == name) return c;
        return 0;
    };
    EXPECT_EQ(count("interstitial_show"), 1);
    EXPECT_EQ(count("banner_show"), 1);

    run->h.world.SendApplicationPause(true);
    const auto posted = Posted(*run, 1);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_GE(posted[0]["session"]["time_ads"].get<int>(), 1);
    EXPECT_GT(posted[0]["session"]["fps_ads"].get<int>(), 0);
}

TEST_F(AnalyticsTest, ALongSessionKeepsItsRecordsBounded) {
    auto run = Launch();
    AnalyticsManager& analytics = Analytics(*run);
    // Fifty games more than the limit are started and finished, so the limit is passed by finished
    // games as well as by starts.
    for (size_t i = 0; i < AnalyticsManager::MAX_RECORDS + 50; ++i) {
        analytics.OnGameStarted(static_cast<int>(i));
        analytics.OnGameFinished(true, 0);
    }
    for (size_t i = 0; i < AnalyticsManager::MAX_EVENT_NAMES + 10; ++i)
        analytics.AddEvent("event_" + std::to_string(i), 1);
    EXPECT_EQ(analytics.GetSession().games.size(), AnalyticsManager::MAX_RECORDS);
    EXPECT_EQ(analytics.GetSession().events.size(), AnalyticsManager::MAX_EVENT_NAMES);
    // Only the lists are bounded. The win counter goes on past the limit and ends at MAX_RECORDS +
    // 50, so totals stay right when single records are dropped.
    EXPECT_EQ(analytics.GetSession().nb_win, static_cast<int>(AnalyticsManager::MAX_RECORDS) + 50);
    // Sixty additions are over a limit, 50 games and 10 event names, yet the log gets one line for
    // the session and not one for each.
    EXPECT_EQ(run->h.log.Count("[Brevlin][Analytics] the session holds its most"), 1);
}

TEST_F(AnalyticsTest, TheDeepLinkFillsTheInstallRecordThatTheSessionCarries) {
    auto run = Launch();
    // The data is set after the launch is constructed but before the frames that bring the start
    // to its end. All values are text: "TRUE" must be read as true and "no" as false, and
    // campaign_id, which is left out, must be sent as null.
    run->attribution->SetDeeplinkData({{"ad_network", "promo"},
                                       {"campaign_name", "spring"},
                                       {"is_first_session", "TRUE"},
                                       {"clicked_tenjin_link", "no"}});
    ASSERT_TRUE(run->UntilAdsReady());
    run->h.world.SendApplicationPause(true);
    const auto posted = Posted(*run, 1);
    ASSERT_EQ(posted.size(), 1u);
    const auto& tenjin = posted[0]["session"]["tenjin"];
    EXPECT_EQ(tenjin["is_init"], true);
    EXPECT_EQ(tenjin["ad_network"], "promo");
    EXPECT_EQ(tenjin["campaign_name"], "spring");
    EXPECT_TRUE(tenjin["campaign_id"].is_null());
    EXPECT_EQ(tenjin["is_first_session"], true);
    EXPECT_EQ(tenjin["clicked_tenjin_link"], false);
}

}  // namespace
