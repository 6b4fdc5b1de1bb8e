// The SDK's requests to the publisher's game API, against the development server.
#include <gtest/gtest.h>

#include "engine/net/web_requests.h"
#include "engine/storage/player_prefs.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/ads.h"
#include "publisher/device_info.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/request_manager.h"
#include "tests/support/harness_local_server.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

// Records what a completion delivers. A null text means failure, while an empty text that is not
// null still counts as success. The count tells a missing or repeated completion from a single
// one.
struct Reply {
    int calls = 0;
    bool failed = false;
    std::string text;
    RequestManager::OnComplete Callback() {
        // The lambda holds this object's address, so a Reply must neither move nor go out of scope
        // before its request has completed.
        return [this](const std::string* t) {
            ++calls;
            failed = t == nullptr;
            if (t) text = *t;
        };
    }
};

// The server is a member, built before SetUp runs, while each launch is a local of the test body.
// A launch therefore ends before the server it talks to.
class RequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        ResetPublisherWorld();
    }

    std::shared_ptr<QVConfig> Config(bool requestLog = true) {
        auto config = PublisherConfig();
        config->gameQvId = "ropeslide";
        // The base stops right after the v of the version. The request manager adds "6/" and the
        // path, so the server sees /v6/ads/display.
        config->UrlProd = server.ApiBase();
        if (requestLog) config->activeLogs = QVLogCategories::BVRequests;
        return config;
    }

    // A launch whose cross-promotion box stays quiet, so that only the test's
    // own requests reach the server.
    std::unique_ptr<PublisherLaunch> Launch(std::shared_ptr<QVConfig> config) {
        auto run = std::make_unique<PublisherLaunch>(std::move(config));
        if (Ads* box = BaseManager::CROSSPROMO.Get()) box->utilsAds = nullptr;
        return run;
    }

    RequestManager& Requests(PublisherLaunch& run) { return *run.Hub().requestManager; }

    // Far above the requests' own time-outs: only a request that never ends
    // runs into it, however busy the machine.
    bool Wait(PublisherLaunch& run, const Reply& reply) {
        // Gives false when the 60 seconds run out, so callers assert on it before reading the
        // reply. It returns at the first completion; a second one could only show in later frames.
        return run.h.UntilRealTime([&] { return reply.calls > 0; }, 60);
    }

    LocalPublisherServer server;
};

TEST_F(RequestsTest, TheIdentityQueryComesFirstAndEveryValueArrivesIntact) {
    // The space, &, =, /, ?, # and the accented letter would change the query if sent raw: an &
    // would split the value in two and a # would cut off the rest.
    DeviceInfo::Current().uniqueId = "Zq9 dev&key=1/é?#";
    DeviceInfo::Current().testBuild = true;  // keeps the request log
    auto launch = Launch(Config());
    PublisherLaunch& run = *launch;
    // The %20 is literal text here. It must arrive as those three characters, not as a space, and
    // the plus must stay a plus.
    run.Hub().dataManager->SetAdvertisingId("ad+id%20&x=y");
    RequestManager& requests = Requests(run);
    Reply reply;
    // The extra parameters start with & because they are joined on behind the identity parameters.
    requests.SendGet(requests.GetUrl("ads/display", "&ads_game_key=towerpop&ads_game_id=7"),
                     reply.Callback());
    ASSERT_TRUE(Wait(run, reply));
    EXPECT_FALSE(reply.failed);

    const auto received = server.Received("/v6/ads/display");
    ASSERT_EQ(received.size(), 1u);
    // The parameters are compared as an array of pairs, so their order is checked as well as their
    // values.
    const nlohmann::json expected = nlohmann::json::parse(R"([
        ["game_key", "ropeslide"], ["game_version", "1.0"], ["game_ab_testing", "SAMPLE"],
        ["device_platform", "2"], ["device_key", "Zq9 dev&key=1/é?#"],
        ["device_advertising_id", "ad+id%20&x=y"], ["ads_game_key", "towerpop"], ["ads_game_id", "7"]])");
    auto params = received[0]["params"];
    // Stops the test on a wrong count, before index 2 is used below.
    ASSERT_EQ(params.size(), expected.size());
    params[2][1] = "SAMPLE";  // drawn at random; checked to be the player's below
    EXPECT_EQ(params, expected);
    EXPECT_EQ(received[0]["params"][2][1], run.Hub().abTestingManager->GetPlayerSample());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The query opens with an ampersand even before its first parameter.
    EXPECT_EQ(received[0]["query"].get<std::string>().rfind("&game_key=", 0), 0u);
    // The request log names the path and nothing of the query.
    EXPECT_TRUE(run.h.log.Contains("[Brevlin - Request][GET] " + server.ApiBase() + "6/ads/display"));
    // Letters and digits are unchanged by percent-encoding, so this prefix would be found whether
    // the identifier was logged raw or encoded.
    for (const auto& e : run.h.log.Entries())
        EXPECT_EQ(e.message.find("Zq9"), std::string::npos) << e.message;
}

TEST_F(RequestsTest, AddressesFollowTheModeAndNothingLeavesWithoutOne) {
    auto launch = Launch(Config());
    PublisherLaunch& run = *launch;
    EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", false),
              server.ApiBase() + "6/analytics/session");
    RequestManager::DEV_MODE = true;
    RequestManager::URL_DEV = "http://127.0.0.1:1/v";
    EXPECT_EQ(Requests(run).GetUrlEmpty("analytics/session"), "http://127.0.0.1:1/v6/analytics/session");
    // Passing true selects the production address even while development mode is on.
    EXPECT_EQ(RequestManager::GetUrlEmptyStatic("analytics/session", true),
              server.ApiBase() + "6/analytics/session");
    // The mode is static and would otherwise carry over into the checks below, which concern the
    // production address.
    RequestManager::DEV_MODE = false;

    // The shipped settings: no address, so the SDK is offline and says so.
    RequestManager::URL_PROD.clear();
    EXPECT_FALSE(RequestManager::IsConfigured());
    // Starts as true so that a callback that never runs fails the check as well.
    bool reachable = true;
    Requests(run).CheckConnection([&](bool r) { reachable = r; });
    run.h.Frames(3);
    EXPECT_FALSE(reachable);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(RequestsTest, PlainHttpOutsideTheLoopbackAddressIsRefused) {
    auto config = Config();
    config->UrlProd = "http://api.example.com/v";
    DeviceInfo::Current().testBuild = true;
    auto launch = Launch(config);
    PublisherLaunch& run = *launch;
    Reply reply;
    Requests(run).SendGet(Requests(run).GetUrl("ads/request", ""), reply.Callback());
    // A few frames are enough, with no wait on real time, because the refusal needs no reply from
    // a server. The caller still gets its one completion, with a null text.
    run.h.Frames(2);
    EXPECT_EQ(reply.calls, 1);
    EXPECT_TRUE(reply.failed);
    EXPECT_TRUE(
        run.h.log.Contains("[Brevlin - Request][WebRequest][ERROR] http://api.example.com/v6/ads/request "
                           "address refused: plain http is allowed only to the loopback address"));
}

TEST_F(RequestsTest, EachServerFaultEndsInOneFailedCompletionAndALogLineWithoutIdentifiers) {
    DeviceInfo::Current().uniqueId = "DEVICE-7f3a";
    DeviceInfo::Current().testBuild = true;
    auto launch = Launch(Config());
    PublisherLaunch& run = *launch;
    run.Hub().dataManager->SetAdvertisingId("ADID-91c2");
    RequestManager& requests = Requests(run);
    for (const char* mode : {"error500", "cut", "oversized", "slow"}) {
        SCOPED_TRACE(mode);
        // Only the slow reply is meant to run out of time, however busy the machine.
        requests.timeoutSeconds = std::string(mode) == "slow" ? 0.5 : 15;
        // A count of 1 limits the fault to this round's request. The delay of 1.5 seconds outlasts
        // the 0.5 allowed in the slow round, yet stays far below the 15 of the others.
        ASSERT_TRUE(server.SetFault({{"mode", mode}, {"count", 1}, {"delay", 1.5}}));
        run.h.log.Clear();
        Reply reply;
        requests.SendGet(requests.GetUrl("ads/request", ""), reply.Callback());
        ASSERT_TRUE(Wait(run, reply));
        // The wait ended at the first completion; these extra frames give a wrongly repeated one
        // the chance to raise the count.
        run.h.Frames(3);
        EXPECT_EQ(reply.calls, 1);
        EXPECT_TRUE(reply.failed);
        EXPECT_EQ(
            run.h.log.Count("[Brevlin - Request][WebRequest][ERROR] " + server.ApiBase() + "6/ads/request "),
            1);
        for (const auto& e : run.h.log.Entries()) {
            EXPECT_EQ(e.message.find("DEVICE-7f3a"), std::string::npos) << e.message;
            EXPECT_EQ(e.message.find("ADID-91c2"), std::string::npos) << e.message;
        }
    }
    // Garbage is a reply like any other here: reading it is the caller's business.
    requests.timeoutSeconds = 15;
    ASSERT_TRUE(server.SetFault({{"mode", "garbage"}, {"count", 1}}));
    Reply garbage;
    requests.SendGet(requests.GetUrl("ads/request", ""), garbage.Callback());
    ASSERT_TRUE(Wait(run, garbage));
    EXPECT_FALSE(garbage.failed);
}

TEST_F(RequestsTest, RequestsThatFinishTogetherCompleteInConsecutiveFrames) {
    auto launch = Launch(Config(false));
    PublisherLaunch& run = *launch;
    RequestManager& requests = Requests(run);
    Reply first, second;
    requests.SendGet(requests.GetUrl("ads/display", ""), first.Callback());
    requests.SendGet(requests.GetUrl("ads/click", ""), second.Callback());
    // Both transfers end before the frame that hands them back.
    auto* net = engine::net::WebRequests::Get();
    ASSERT_TRUE(net->Drain(60));
    run.h.Frames(1);
    // The sum shows that just one completion was handed out in this frame although both transfers
    // were over. The next check shows it was the request sent first.
    EXPECT_EQ(first.calls + second.calls, 1);
    EXPECT_EQ(first.calls, 1);
    run.h.Frames(1);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(requests.Pending(), 0u);
}

TEST_F(RequestsTest, TheAdvertisingIdentifierIsStoredWhenThePlatformHasOne) {
    for (const std::string id : {"", "38400000-8cf0-11bd-b23e-10b96e40000d"}) {
        SCOPED_TRACE(id);
        // SetUp prepares only the first round, so the second needs its own reset. The launch of
        // the round before has already ended, being local to the loop body.
        ResetPublisherWorld();
        engine::PlayerPrefs::SetString(std::string(QVDataManager::ADVERTISING_ID) + "1", "stored-earlier");
        DeviceInfo::Current().advertisingId = id;
        auto launch = Launch(Config());
        PublisherLaunch& run = *launch;
        run.h.Frames(3);
        // An empty platform identifier leaves the stored one in place; a real one takes precedence
        // over it.
        EXPECT_EQ(Requests(run).GetAdvertisingId(), id.empty() ? "stored-earlier" : id);
    }
}

}  // namespace
