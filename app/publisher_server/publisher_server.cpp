#include "app/publisher_server/publisher_server.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr const char* JSON = "application/json";

// Works on the raw target because request.path no longer holds the query: "/x?a=1&b=2" gives
// "a=1&b=2", and a target without '?' gives an empty string.
std::string Query(const httplib::Request& request) {
    const size_t q = request.target.find('?');
    return q == std::string::npos ? "" : request.target.substr(q + 1);
}

// A file that cannot be opened yields an empty string, not an error; Media then answers 404.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Dump(const nlohmann::json& json) {
    // Bodies are stored as they came: bytes that are not UTF-8 are shown replaced.
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

// "{base}" stays a placeholder until Answer fills it in, since the port is unknown before Bind.
// The video link resolves only if the video option names a file called promo.mp4.
nlohmann::json PublisherServerOptions::DefaultAd() {
    return {{"game_key", "towerpop"},
            {"game_id", 7},
            {"video_id", 31},
            {"device_id", 4242},
            {"link", "https://store.example/towerpop"},
            {"video", "{base}/media/promo.mp4"},
            {"name", "Tower Pop"}};
}

// Members initialise in declaration order, so options must be declared ahead of received, which
// reads the database path from it. The video is read into memory once here; later changes to the
// file are not picked up.
PublisherServer::PublisherServer(PublisherServerOptions o)
    : options(std::move(o)), received(options.database) {
    if (options.ad.is_null()) options.ad = PublisherServerOptions::DefaultAd();
    if (!options.videoFile.empty()) {
        video = ReadFile(options.videoFile);
        // The directory is dropped because the media route captures a single path segment:
        // "/tmp/a.mp4" is served as /media/a.mp4.
        videoName = std::filesystem::path(options.videoFile).filename().string();
    }
    http.set_payload_max_length(options.maxBodyBytes);
    http.set_keep_alive_max_count(20);
    Routes();
}

// Returns the bound port, or -1 on failure. With 0 the system picks a free port, so callers must
// use the result and not the number they asked for.
int PublisherServer::Bind(int wanted) {
    // Loopback only: this server is for the developer's own machine.
    port = wanted == 0 ? http.bind_to_any_port("127.0.0.1")
                       : (http.bind_to_port("127.0.0.1", wanted) ? wanted : -1);
    return port;
}

bool PublisherServer::Serve() {
    return http.listen_after_bind();
}

std::string PublisherServer::BaseAddress() const {
    return "http://127.0.0.1:" + std::to_string(port);
}

void PublisherServer::Routes() {
    const std::string api = "/v" + std::to_string(VERSION);
    auto handler = [this](const httplib::Request& q, httplib::Response& r) { Api(q, r); };
    http.Post(api + "/analytics/session", handler);
    http.Get(api + "/ads/request", handler);
    http.Get(api + "/ads/display", handler);
    http.Get(api + "/ads/click", handler);
    http.Get("/media/([^/]+)", [this](const httplib::Request& q, httplib::Response& r) { Media(q, r); });

    // The control routes neither draw from the fault plan nor enter the log, so a test can still
    // read results and lift a fault while API requests are failing.
    http.Get("/control/health",
             [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
    http.Get("/control/received", [this](const httplib::Request& q, httplib::Response& r) {
        r.set_content(Dump(received.List(q.has_param("path") ? q.get_param_value("path") : "")), JSON);
    });
    http.Post("/control/fault", [this](const httplib::Request& q, httplib::Response& r) {
        std::string error;
        // Parsing without exceptions turns a malformed body into a discarded value, which Set
        // refuses as a non-object, giving a 400.
        const auto description = nlohmann::json::parse(q.body, nullptr, false);
        if (faults.Set(description, error)) {
            r.set_content("{}", JSON);
        } else {
            r.status = 400;
            r.set_content(error, "text/plain");
        }
    });
    http.Post("/control/ad", [this](const httplib::Request& q, httplib::Response& r) {
        auto ad = nlohmann::json::parse(q.body, nullptr, false);
        if (!ad.is_object()) {
            r.status = 400;
            r.set_content("expected the advertisement as a JSON object", "text/plain");
            return;
        }
        std::lock_guard lock(adMutex);
        options.ad = std::move(ad);
        r.set_content("{}", JSON);
    });
    // Empties the log and the fault plan; an advertisement set through /control/ad stays in place.
    http.Post("/control/reset", [this](const httplib::Request&, httplib::Response& r) {
        received.Clear();
        faults.Clear();
        r.set_content("{}", JSON);
    });
}

void PublisherServer::Api(const httplib::Request& request, httplib::Response& response) {
    const FaultPlan::Fault fault = faults.Next(request.path);
    // Logged before answering, so a delayed or cut request shows up at once. "ok" means that no
    // fault was drawn, not that the status is 200: a POST with a bad body is still logged as "ok".
    received.Add({request.method, request.path, Query(request), request.body,
                  fault.mode == FaultPlan::Mode::None ? "ok" : FaultPlan::ModeName(fault.mode)});
    if (fault.mode == FaultPlan::Mode::Slow) {
        std::this_thread::sleep_for(std::chrono::duration<double>(fault.delay));
        Answer(request, response);
    } else if (fault.mode != FaultPlan::Mode::None) {
        Fail(fault, response);
    } else {
        Answer(request, response);
    }
}

void PublisherServer::Answer(const httplib::Request& request, httplib::Response& response) {
    // Compares the ending, so the version prefix does not matter. 12 is the length of
    // "/ads/request", and the size check keeps the subtraction from wrapping on shorter paths.
    if (request.path.size() >= 12 &&
        request.path.compare(request.path.size() - 12, 12, "/ads/request") == 0) {
        // Works on a copy: the lock is held only briefly, and the stored advertisement keeps its
        // placeholder.
        nlohmann::json ad;
        {
            std::lock_guard lock(adMutex);
            ad = options.ad;
        }
        if (ad.contains("video") && ad["video"].is_string()) {
            std::string v = ad["video"];
            if (const size_t at = v.find("{base}"); at != std::string::npos) v.replace(at, 6, BaseAddress());
            ad["video"] = v;
        }
        response.set_content(nlohmann::json{{"data", ad}}.dump(), JSON);
        return;
    }
    // An empty POST body is not JSON either and gets the 400; bodies of GET requests are not
    // looked at.
    if (request.method == "POST" && nlohmann::json::parse(request.body, nullptr, false).is_discarded()) {
        response.status = 400;
        response.set_content("{\"error\": \"the body is not JSON\"}", JSON);
        return;
    }
    response.set_content("{}", JSON);
}

void PublisherServer::Media(const httplib::Request& request, httplib::Response& response) {
    const FaultPlan::Fault fault = faults.Next(request.path);
    received.Add({request.method, request.path, Query(request), "",
                  fault.mode == FaultPlan::Mode::None ? "ok" : FaultPlan::ModeName(fault.mode)});
    if (fault.mode != FaultPlan::Mode::None && fault.mode != FaultPlan::Mode::Slow) {
        Fail(fault, response);
        return;
    }
    // The delay comes before the lookup, so a slow fault holds back a 404 as well.
    if (fault.mode == FaultPlan::Mode::Slow)
        std::this_thread::sleep_for(std::chrono::duration<double>(fault.delay));
    if (video.empty() || request.matches[1] != videoName) {
        response.status = 404;
        return;
    }
    response.set_content(video, "video/mp4");
}

void PublisherServer::Fail(const FaultPlan::Fault& fault, httplib::Response& response) {
    using Mode = FaultPlan::Mode;
    switch (fault.mode) {
        case Mode::Error500:
            response.status = 500;
            response.set_content("{\"error\": \"internal\"}", JSON);
            break;
        case Mode::Cut:
            // The length promises more than is sent; the connection then closes.
            response.set_content_provider(4096, JSON, [](size_t, size_t, httplib::DataSink& sink) {
                // Sends 26 of the 4096 promised bytes, stopping inside a string value; the - 1
                // leaves out the terminating zero.
                static constexpr char START[] = "{\"data\": {\"game_key\": \"tow";
                sink.write(START, sizeof(START) - 1);
                return false;
            });
            break;
        case Mode::Garbage: {
            static constexpr char GARBAGE[] = "\x89PNG\r\n\x1a\n<html>not json}{\xff\xfe";
            response.set_content(std::string(GARBAGE, sizeof(GARBAGE) - 1), JSON);
            break;
        }
        case Mode::WrongJson:
            response.set_content(
                "{\"data\": {\"game_key\": 5, \"game_id\": \"seven\", \"link\": [], \"video\": null}}", JSON);
            break;
        case Mode::Oversized: {
            const size_t total = fault.size;
            // The provider is called again with the bytes sent so far as offset, until it reports
            // done. A size of 100000 goes out as 65536 and then 34464 bytes; a size of 0 ends at
            // once. total is captured by value because the provider runs after Fail has returned.
            response.set_chunked_content_provider(JSON, [total](size_t offset, httplib::DataSink& sink) {
                static const std::string chunk(64 * 1024, 'x');
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const size_t n = std::min(chunk.size(), total - offset);
                return sink.write(chunk.data(), n);
            });
            break;
        }
        // Api and Media handle these two themselves and do not call Fail for them.
        case Mode::None:
        case Mode::Slow:
            break;
    }
}
