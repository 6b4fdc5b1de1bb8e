#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "publisher/base_manager.h"

namespace engine::net {
class WebRequest;
}

// The SDK's small HTTP client for the publisher's game API: versioned
// addresses with the game's and the device's identity in the query, GET and
// JSON POST through the engine's web requests, each answer handed to its
// completion on the main thread, at most one per frame. It also learns the
// device's advertising identifier.
//
// For other managers (and the no-internet check) the whole interface is:
// IsConfigured(), GetUrl() / GetUrlEmpty(), SendGet(), SendPost() and
// CheckConnection().
class RequestManager : public BaseManager {
public:
    // Deployment settings: base addresses that end in "/v". An empty
    // production address leaves the SDK offline.
    static std::string URL_PROD;
    static std::string URL_DEV;
    static constexpr int VERSION = 6;
    // Send to URL_DEV instead of URL_PROD.
    static bool DEV_MODE;

    // The reply's text, or null when the request failed (no connection,
    // refused address, time-out, an HTTP error, a reply over the size bound).
    using OnComplete = std::function<void(const std::string* text)>;

    // Authored limits of every request.
    double connectTimeoutSeconds = 5;
    double timeoutSeconds = 15;
    size_t maxReplyBytes = 256 * 1024;

    static std::string GetUrlEmptyStatic(std::string_view path, bool prod);
    std::string GetUrlEmpty(std::string_view path) const { return GetUrlEmptyStatic(path, false); }
    // The address with the identity query first; `gets` (already encoded,
    // each field starting with "&") follows unchanged.
    std::string GetUrl(std::string_view path, std::string_view gets) const;
    // Whether requests have somewhere to go: the address in use is set.
    static bool IsConfigured();

    // action may be null (fire and forget).
    void SendGet(const std::string& uri, OnComplete action);
    void SendPost(const std::string& uri, const std::string& data, OnComplete action);
    // Whether the publisher's service answers at all (any HTTP status counts
    // as reachable); false at once, on the next frame, when none is configured.
    void CheckConnection(std::function<void(bool reachable)> action);

    std::string GetAdvertisingId() const;
    static std::string GetDeviceKey();
    std::string GetDeviceAdvertisingId() const { return GetAdvertisingId(); }
    static int GetDevicePlatform() { return 2; }
    static int GetPlatform() { return 2; }
    std::string GetGameKey() const;
    static std::string GetGameVersion();
    std::string GetGameAbTesting() const;

    // Requests waiting for their completion.
    size_t Pending() const { return _requests.size(); }

    void Start() override;
    void Update() override;

private:
    using Handler = std::function<void(const engine::net::WebRequest&)>;

    // The authored limits applied to a new request.
    std::shared_ptr<engine::net::WebRequest> Limited(std::shared_ptr<engine::net::WebRequest> request) const;
    void Send(std::shared_ptr<engine::net::WebRequest> request, Handler handler);
    void Complete(const engine::net::WebRequest& request, const OnComplete& action) const;
    engine::Coroutine AskAdvertisingId();
    void RequestLog(const std::string& message) const;

    std::vector<std::pair<std::shared_ptr<engine::net::WebRequest>, Handler>> _requests;
};
