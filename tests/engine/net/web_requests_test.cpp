// Web requests against the development server on the loopback address.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/url.h"
#include "engine/net/web_requests.h"
#include "tests/support/harness.h"
#include "tests/support/harness_local_server.h"

using engine::net::WebRequest;
using engine::net::WebRequestResult;
using engine::net::WebRequests;
using testing_support::Harness;
using testing_support::LocalPublisherServer;

namespace {

class WebRequestsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Running()) << "the development server did not start"; }

    // The bound is far above the request's own time-out: only a request that
    // never ends runs into it, however busy the machine.
    std::shared_ptr<WebRequest> SendAndWait(std::shared_ptr<WebRequest> request, double seconds = 60) {
        requests.Send(request);
        EXPECT_TRUE(h.UntilRealTime([&] { return request->IsDone(); }, seconds));
        return request;
    }

    LocalPublisherServer server;
    Harness h;
    WebRequests& requests = h.world.AddSystem<WebRequests>();
};

TEST_F(WebRequestsTest, GetAndJsonPostReachTheServerWhole) {
    auto get = SendAndWait(WebRequest::Get(server.ApiBase() + "6/ads/request?&game_key=k"));
    EXPECT_EQ(get->Result(), WebRequestResult::Success);
    EXPECT_EQ(get->ResponseCode(), 200);
    EXPECT_NE(get->Text().find("\"data\""), std::string::npos);

    const std::string body = R"({"session":{"key":"é – ünïcode"}})";
    auto post =
        SendAndWait(WebRequest::Post(server.ApiBase() + "6/analytics/session", body, "application/json"));
    EXPECT_EQ(post->Result(), WebRequestResult::Success);
    const auto received = server.Received("/v6/analytics/session");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0]["body"], body);
    EXPECT_EQ(requests.InFlight(), 0);
}

TEST_F(WebRequestsTest, EveryServerFaultEndsAsOneFailureWithoutTheQueryInItsError) {
    struct Case {
        const char* mode;
        WebRequestResult result;
    };
    const Case cases[] = {
        {"error500", WebRequestResult::ProtocolError},
        {"cut", WebRequestResult::ConnectionError},
        {"oversized", WebRequestResult::DataProcessingError},
        {"slow", WebRequestResult::ConnectionError},  // past the total time-out
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(server.SetFault({{"mode", c.mode}, {"count", 1}, {"delay", 1.5}}));
        auto request = WebRequest::Get(server.ApiBase() + "6/ads/request?&device_key=SECRET-ID");
        // Only the slow reply is meant to run out of time, however busy the machine.
        if (c.result == WebRequestResult::ConnectionError && std::string(c.mode) == "slow")
            request->timeoutSeconds = 0.5;
        request->maxResponseBytes = 64 * 1024;
        SendAndWait(request);
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_EQ(request->Error().find("SECRET-ID"), std::string::npos) << request->Error();
        EXPECT_LE(request->Text().size(), 64u * 1024);
    }
    // Each fault was served once, and the server answers normally again.
    EXPECT_TRUE(SendAndWait(WebRequest::Get(server.ApiBase() + "6/ads/click"))->Succeeded());
}

TEST_F(WebRequestsTest, RefusedAddressesAreNeverSentAndFailAtTheNextFrame) {
    const std::pair<std::string, bool> cases[] = {
        {server.ApiBase() + "6/ads/click", true},
        {"http://localhost:" + std::to_string(server.Port()) + "/v6/ads/click", true},
        {"http://example.com/v6/ads/click", false},
        {"http://127.0.0.1.example.com/v6/ads/click", false},
        {"http://user:password@127.0.0.1:" + std::to_string(server.Port()) + "/v6/ads/click", false},
        {"ftp://127.0.0.1/v6/ads/click", false},
        {"file:///etc/passwd", false},
        {"127.0.0.1/v6/ads/click", false},
        {"", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        EXPECT_EQ(engine::net::CheckAddress(url).allowed, allowed);
        if (allowed) continue;
        auto request = WebRequest::Get(url);
        requests.Send(request);
        EXPECT_FALSE(request->IsDone());
        h.Frames(1);
        EXPECT_TRUE(request->IsDone());
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
        EXPECT_EQ(request->Error().rfind("address refused", 0), 0u) << request->Error();
    }
    EXPECT_TRUE(engine::net::CheckAddress("https://api.example.com/v6/ads/click").allowed);
    EXPECT_TRUE(engine::net::CheckAddress("http://[::1]:8080/v").allowed);
    EXPECT_TRUE(server.Received().empty());
}

TEST_F(WebRequestsTest, ASlowReplyNeverHoldsTheFrameAndCanBeAborted) {
    // The reply takes far longer than the frames do even on a busy machine; a
    // frame that waited for it would find the request done.
    ASSERT_TRUE(server.SetFault({{"mode", "slow"}, {"delay", 60}}));
    auto request = WebRequest::Get(server.ApiBase() + "6/ads/request");
    requests.Send(request);
    ASSERT_TRUE(h.UntilRealTime([&] { return !server.Received("/v6/ads/request").empty(); }, 60));
    h.Frames(60);
    EXPECT_FALSE(request->IsDone());

    request->Abort();
    ASSERT_TRUE(h.UntilRealTime([&] { return request->IsDone(); }, 60));
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "aborted");
    server.Kill();  // its orderly stop would wait out the reply still sleeping
}

TEST_F(WebRequestsTest, AFinishedTransferShowsOnlyFromTheNextFrame) {
    auto request = WebRequest::Get(server.ApiBase() + "6/ads/display");
    requests.Send(request);
    // The transfer ends on its own thread; the main thread learns of it at a frame's start.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!requests.HandBackWaiting() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(requests.HandBackWaiting()) << "the transfer never ended";
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    h.Frames(1);
    EXPECT_TRUE(request->IsDone());
    EXPECT_TRUE(request->Succeeded());
}

TEST_F(WebRequestsTest, DrainLetsTheLastPostArriveBeforeQuitting) {
    ASSERT_TRUE(server.SetFault({{"mode", "slow"}, {"delay", 0.3}, {"count", 1}}));
    auto post = WebRequest::Post(server.ApiBase() + "6/analytics/session", "{}", "application/json");
    requests.Send(post);
    EXPECT_TRUE(requests.Drain(60));
    EXPECT_TRUE(post->IsDone());
    EXPECT_EQ(server.Received("/v6/analytics/session").size(), 1u);
}

TEST(UrlEncode, KeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(engine::net::UrlEncode("aZ09-._~"), "aZ09-._~");
    EXPECT_EQ(engine::net::UrlEncode("a b&c=d/e?f#g%h+i"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25h%2Bi");
    EXPECT_EQ(engine::net::UrlEncode("é"), "%C3%A9");
    // What a log line may show of an address.
    const std::pair<const char*, const char*> logged[] = {
        {"https://h/v6/ads/request?&device_key=x#f", "https://h/v6/ads/request"},
        {"http://user:secret@127.0.0.1:8/v6/x?k=1", "http://127.0.0.1:8/v6/x"},
        {"https://a@b:pw@h/v6@x", "https://h/v6@x"},
        {"https://h/v6/a@b", "https://h/v6/a@b"},
        {"user:secret@h?x", "h"},
    };
    for (const auto& [url, shown] : logged)
        EXPECT_EQ(engine::net::WithoutQuery(url), shown) << url;
}

}  // namespace
