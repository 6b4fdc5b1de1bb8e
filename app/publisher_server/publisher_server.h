#pragma once

#include <httplib.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "app/publisher_server/fault_plan.h"
#include "app/publisher_server/received_store.h"

struct PublisherServerOptions {
    std::string database = ":memory:";
    // The promotion video served at /media/<its file name> ("" = none).
    std::string videoFile;
    // The advertisement's fields; "video" may hold "{base}" for this server's address.
    nlohmann::json ad;
    size_t maxBodyBytes = size_t{1} << 20;

    // The advertisement the server hands out when none is given.
    static nlohmann::json DefaultAd();
};

// The publisher's game API as the game speaks it, for development and tests,
// on the loopback address only:
//   POST /v6/analytics/session          stores the session record
//   GET  /v6/ads/request                answers {"data": <advertisement>}
//   GET  /v6/ads/display, /v6/ads/click stores the report
//   GET  /media/<file>                  the promotion video
// and a control side for whoever runs it:
//   GET  /control/health                "ok"
//   GET  /control/received?path=PREFIX  what arrived, oldest first
//   POST /control/fault                 how to misbehave (see FaultPlan)
//   POST /control/ad                    the advertisement to hand out from now on
//   POST /control/reset                 forget what arrived and any fault
class PublisherServer {
public:
    static constexpr int VERSION = 6;

    explicit PublisherServer(PublisherServerOptions options);

    // Binds 127.0.0.1:port (0 = any free port); the bound port, or -1.
    int Bind(int port);
    // Serves until Stop(); blocks.
    bool Serve();
    void Stop() { http.stop(); }
    int Port() const { return port; }
    std::string BaseAddress() const;

private:
    void Routes();
    void Api(const httplib::Request& request, httplib::Response& response);
    void Answer(const httplib::Request& request, httplib::Response& response);
    void Media(const httplib::Request& request, httplib::Response& response);
    static void Fail(const FaultPlan::Fault& fault, httplib::Response& response);

    PublisherServerOptions options;
    std::mutex adMutex;  // guards options.ad
    httplib::Server http;
    ReceivedStore received;
    FaultPlan faults;
    std::string video;  // the video file's bytes
    std::string videoName;
    int port = -1;
};
