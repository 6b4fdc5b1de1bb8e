// The cross-promotion box against the development server, with the build's promotion video.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ui/button.h"
#include "engine/video/video_player.h"
#include "publisher/ads.h"
#include "publisher/device_info.h"
#include "publisher/qv_manager.h"
#include "publisher/request_manager.h"
#include "publisher/utils_ads.h"
#include "tests/support/harness_local_server.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

class CrossPromoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.Running());
        ResetPublisherWorld();
        DeviceInfo::Current().openUrl = [this](const std::string& url) { opened.push_back(url); };
    }
    void TearDown() override { DeviceInfo::Current().openUrl = nullptr; }

    std::shared_ptr<QVConfig> Config() {
        auto config = PublisherConfig();
        config->gameQvId = "ropeslide";
        config->UrlProd = server.ApiBase();
        return config;
    }

    // The static pointer is read at every call, so after a new launch this gives that launch's
    // box. Call it only once a PublisherLaunch has been made.
    Ads& Box() { return *BaseManager::CROSSPROMO; }

    // Steps `seconds` of game time in frames of dt; while a request or the
    // video is on its way, game time stands still, so the server's pace does
    // not matter.
    void Run(PublisherLaunch& run, double seconds, double dt = 0.1) {
        // A waiting frame steps 0.0001 s and adds nothing to t, while an idle one steps dt and
        // counts in full. Run(run, 6) thus means about 60 counted frames however long the server
        // takes. The loop can end only when requests and video preparation do, because t stands
        // still until then.
        RequestManager& requests = *run.Hub().requestManager;
        for (double t = 0; t < seconds;) {
            const bool waiting = requests.Pending() > 0 || Box().videoPlayer->IsPreparing();
            run.h.world.StepFrame(waiting ? 1e-4 : dt);
            std::this_thread::sleep_for(std::chrono::microseconds(waiting ? 1000 : 100));
            if (!waiting) t += dt;
        }
    }

    // The server lists parameters as pairs of name and value. Turned into an object they can be
    // looked up by name; if a name came twice, the later value would stay.
    nlohmann::json Params(const nlohmann::json& received) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& pair : received["params"])
            out[pair[0].get<std::string>()] = pair[1];
        return out;
    }

    LocalPublisherServer server{LocalPublisherServer::BuiltVideo()};
    std::vector<std::string> opened;
};

TEST_F(CrossPromoTest, ShownWhenPreparedItReportsItsDisplayAndClickWithTheAdvertisementsFourIdentifiers) {
    PublisherLaunch run(Config());
    Box().Show();  // before anything is prepared: it plays on the frame the video is ready
    engine::VideoPlayer& video = *Box().videoPlayer;
    ASSERT_TRUE(run.h.UntilRealTime([&] { return video.IsPrepared(); }));
    EXPECT_TRUE(Box().IsShown());
    EXPECT_TRUE(video.IsPlaying());
    // A second in 60 small frames lets the video show many pictures; the bound of 10 is kept low
    // because decoding runs at its own pace.
    Run(run, 1, 1.0 / 60);
    EXPECT_GT(video.FramesShown(), 10);

    Box().button->Press();
    // The click is reported by a request that takes real time, so the test waits for it to arrive
    // before it looks at anything the server received.
    ASSERT_TRUE(run.h.UntilRealTime([&] { return server.Received("/v6/ads/click").size() == 1; }));
    ASSERT_EQ(opened, std::vector<std::string>{"https://store.example/towerpop"});

    const auto request = server.Received("/v6/ads/request");
    ASSERT_EQ(request.size(), 1u);
    // The advertisement is not known until the reply to this request, so its identifiers can
    // appear only in the later reports.
    EXPECT_FALSE(Params(request[0]).contains("ads_game_key"));
    for (const char* report : {"/v6/ads/display", "/v6/ads/click"}) {
        SCOPED_TRACE(report);
        const auto received = server.Received(report);
        ASSERT_EQ(received.size(), 1u);
        const auto p = Params(received[0]);
        EXPECT_EQ(p["game_key"], "ropeslide");
        EXPECT_EQ(p["ads_game_key"], "towerpop");
        // Parameters arrive as text, so the numeric ids of the record are compared as strings.
        EXPECT_EQ(p["ads_game_id"], "7");
        EXPECT_EQ(p["ads_device_id"], "4242");
        EXPECT_EQ(p["ads_video_id"], "31");
    }

    // Hidden, it fetches the next advertisement.
    Box().Hide();
    EXPECT_FALSE(Box().IsShown());
    ASSERT_TRUE(run.h.UntilRealTime([&] { return server.Received("/v6/ads/request").size() == 2; }));
}

TEST_F(CrossPromoTest, ItStaysOffWithoutAProductionAddressOrAGameKey) {
    // The first variant also offers a development address with DevMode on, to show that the box
    // does not fall back to it.
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant == 0 ? "no production address" : "no game key");
        ResetPublisherWorld();
        auto config = Config();
        if (variant == 0) {
            config->UrlProd.clear();
            config->UrlDev = server.ApiBase();  // the other requests may go to a development server
            config->DevMode = true;
        } else {
            config->gameQvId.clear();
        }
        PublisherLaunch run(config);
        // Sixty seconds go well beyond the first retry delays, so a request that was only put off
        // would be seen too.
        Run(run, 60);
        EXPECT_TRUE(server.Received("/v6/ads/").empty());
        EXPECT_FALSE(Box().ad().has_value());
    }
}

TEST_F(CrossPromoTest, EveryKindOfFailureIsRetriedLessAndLessOften) {
    for (const char* mode : {"error500", "cut", "garbage", "wrongjson"}) {
        SCOPED_TRACE(mode);
        ResetPublisherWorld();
        server.Reset();
        // The fault must be in place before the launch, because the first try goes out at 0 s.
        ASSERT_TRUE(server.SetFault({{"mode", mode}, {"path", "/v6/ads/request"}}));
        PublisherLaunch run(Config());
        // Tries at 0 s, then after 5, 10, 20 and 40 s: at 0, 5, 15, 35 and 75 s.
        Run(run, 80);
        EXPECT_EQ(server.Received("/v6/ads/request").size(), 5u);
        // The delay doubles each time it is used, so after a failure this is the wait that the
        // next failure will cause. Five failures use 5, 10, 20, 40 and 80 s and leave 160. The
        // sixth try would come at 155 s, outside the 80 s of this run.
        EXPECT_FLOAT_EQ(Box().RetryDelay(), 160);
        EXPECT_FALSE(Box().ad().has_value());
        // These two modes deliver a reply that can be read but holds no valid record, which gets
        // its own log line. With the other two the request itself fails, and that line must not
        // appear.
        const bool unreadable = std::string(mode) == "garbage" || std::string(mode) == "wrongjson";
        EXPECT_EQ(run.h.log.Contains("[Brevlin][CrossPromo] the advertisement reply is not a valid record"),
                  unreadable);
    }
    // A good answer brings the pace back to the start.
    ResetPublisherWorld();
    server.Reset();
    // The fault ends after two answers: the tries at 0 and 5 s fail, and the one at 15 s succeeds
    // within the 20 s run. The delay must then be back at RETRY_DELAY and not at the 20 s it had
    // reached.
    ASSERT_TRUE(server.SetFault({{"mode", "error500"}, {"path", "/v6/ads/request"}, {"count", 2}}));
    PublisherLaunch run(Config());
    Run(run, 20);
    EXPECT_EQ(server.Received("/v6/ads/request").size(), 3u);
    EXPECT_TRUE(Box().ad().has_value());
    EXPECT_FLOAT_EQ(Box().RetryDelay(), Ads::RETRY_DELAY);
}

TEST_F(CrossPromoTest, AnAdvertisementWhoseVideoCannotPlayIsDroppedAndRetried) {
    ASSERT_TRUE(server.SetAd({{"game_key", "towerpop"},
                              {"game_id", 7},
                              {"video_id", 31},
                              {"device_id", 4242},
                              {"link", "https://store.example/towerpop"},
                              {"video", "{base}/media/missing.mp4"},
                              {"name", "Tower Pop"}}));
    PublisherLaunch run(Config());
    Box().Show();
    // A video that fails uses the same retry delay as a failed request: tries at 0 and 5 s fit
    // into six seconds, the next would come at 15 s. Hence two requests and two attempts to load
    // the video.
    Run(run, 6);
    EXPECT_EQ(server.Received("/v6/ads/request").size(), 2u);
    EXPECT_EQ(server.Received("/media/missing.mp4").size(), 2u);
    EXPECT_TRUE(run.h.log.Contains("Video http://127.0.0.1:" + std::to_string(server.Port()) +
                                   "/media/missing.mp4 cannot be played: HTTP 404"));
    EXPECT_FALSE(Box().IsShown());
    // Show() was called, but a display is reported only for a video that plays, so nothing may be
    // counted here.
    EXPECT_TRUE(server.Received("/v6/ads/display").empty());
}

TEST_F(CrossPromoTest, AVideoThatIsNotOnTheWebIsNeverOpened) {
    // The server names the video; a name of a file here (the build's own video
    // plays when read) or a plain web address elsewhere is refused, and the
    // advertisement with it.
    const std::string file = LocalPublisherServer::BuiltVideo();
    for (const std::string& video : {file, "file://" + file, std::string("http://promo.example/promo.mp4")}) {
        SCOPED_TRACE(video);
        ResetPublisherWorld();
        server.Reset();
        ASSERT_TRUE(server.SetAd({{"game_key", "towerpop"},
                                  {"game_id", 7},
                                  {"video_id", 31},
                                  {"device_id", 4242},
                                  {"link", "https://store.example/towerpop"},
                                  {"video", video},
                                  {"name", "Tower Pop"}}));
        PublisherLaunch run(Config());
        Box().Show();
        Run(run, 6);
        // The refusal counts as a failure like any other, so the second request follows after the
        // first delay of 5 s.
        EXPECT_EQ(server.Received("/v6/ads/request").size(), 2u) << "dropped and asked again";
        EXPECT_FALSE(Box().ad().has_value());
        EXPECT_FALSE(Box().videoPlayer->IsPrepared());
        EXPECT_FALSE(Box().IsShown());
        EXPECT_TRUE(
            run.h.log.Contains("[Brevlin][CrossPromo] the advertisement's video is not an https address"));
    }
}

TEST_F(CrossPromoTest, OnlyAnHttpsPageIsOpened) {
    for (const char* link :
         {"http://store.example/towerpop", "javascript:alert(1)", "intent://x#Intent;end"}) {
        SCOPED_TRACE(link);
        ResetPublisherWorld();
        server.Reset();
        // The list belongs to the fixture and would otherwise carry pages over from one link to
        // the next.
        opened.clear();
        auto ad =
            nlohmann::json{{"game_key", "towerpop"}, {"game_id", 7}, {"video_id", 31},
                           {"device_id", 4242},      {"link", link}, {"video", "{base}/media/promo.mp4"},
                           {"name", "Tower Pop"}};
        ASSERT_TRUE(server.SetAd(ad));
        PublisherLaunch run(Config());
        // The box is never shown in this test; having an advertisement is enough for the button to
        // act.
        ASSERT_TRUE(run.h.UntilRealTime([&] { return Box().ad().has_value(); }));
        Box().button->Press();
        // The click is reported even though its page is refused. Waiting for that report also
        // makes sure that the press has been dealt with before the list of opened pages is
        // checked.
        ASSERT_TRUE(run.h.UntilRealTime([&] { return server.Received("/v6/ads/click").size() == 1; }));
        EXPECT_TRUE(opened.empty());
        EXPECT_TRUE(
            run.h.log.Contains("[Brevlin][CrossPromo] the advertisement's page is not an https address"));
    }
}

// Replies as a hostile server could send them: none is taken for an advertisement
// unless every field is there with its type and range, and none crashes the reader.
TEST(CrossPromoReply, OnlyAWholeRecordIsAnAdvertisement) {
    const std::string good =
        R"({"game_key": "towerpop", "game_id": 7, "video_id": 31, "device_id": 4242,
            "link": "https://store.example/towerpop", "video": "https://cdn.example/promo.mp4", "name": "Tower Pop"})";
    // The value is put in as raw text, since 1e999 or broken bytes could not pass through a json
    // object. The field is first erased to avoid a duplicate key, then written in front of the
    // rest, whose opening brace substr(1) removes: with("game_id", "1e999") gives {"data":
    // {"game_id": 1e999, "device_id": 4242, and so on.
    auto with = [&](const std::string& field, const std::string& value) {
        nlohmann::json record = nlohmann::json::parse(good);
        record.erase(field);
        std::string text = record.dump();
        return R"({"data": {")" + field + "\": " + value + ", " + text.substr(1) + "}";
    };
    struct Case {
        const char* name;
        std::string reply;
        bool ad;
    };
    // The large ids are chosen to look right after a careless conversion: 4294967303 is 2^32 + 7
    // and would become 7 when cut to 32 bits, and 18446744073709551615 fits an unsigned 64-bit
    // number but not a signed one. The "no data" row is the good record without its outer object.
    const Case cases[] = {
        {"a whole record", R"({"data": )" + good + "}", true},
        {"nested too deep", R"({"data": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         false},
        {"a number beyond a double", with("game_id", "1e999"), false},
        {"an id beyond int64", with("game_id", "18446744073709551615"), false},
        {"an id beyond an int", with("video_id", "4294967303"), false},
        {"an id with a fraction", with("device_id", "4.5"), false},
        {"a name that is not text", with("name", "[\"Tower\"]"), false},
        {"a missing field", R"({"data": {"game_key": "towerpop"}})", false},
        {"data as a list", R"({"data": [1, 2]})", false},
        {"no data", good, false},
        {"bytes that are not UTF-8", with("name", "\"Tower \xff\xfe\""), false},
        {"truncated", R"({"data": )" + good.substr(0, 40), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the presence of a record is compared. A reply that cannot be used must come back as
        // an empty optional; an exception that escaped would fail the test.
        EXPECT_EQ(UtilsAds::JsonToObject<AdJson>(c.reply).has_value(), c.ad);
    }
}

}  // namespace
