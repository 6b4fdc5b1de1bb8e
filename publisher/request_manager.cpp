#include "publisher/request_manager.h"

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/net/web_requests.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/device_info.h"
#include "publisher/qv_config.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"

using engine::net::WebRequest;
using engine::net::WebRequestResult;

std::string RequestManager::URL_PROD;
std::string RequestManager::URL_DEV;
bool RequestManager::DEV_MODE = false;

namespace {

const QVConfig* Config() {
    QVManager* hub = QVManager::instance.Get();
    return hub && hub->qvConfig ? hub->qvConfig.get() : nullptr;
}

QVDataManager* Data() {
    QVManager* hub = QVManager::instance.Get();
    return hub ? hub->dataManager.Get() : nullptr;
}

const std::string& BaseAddress(bool prod) {
    return RequestManager::DEV_MODE && !prod ? RequestManager::URL_DEV : RequestManager::URL_PROD;
}

}  // namespace

std::string RequestManager::GetUrlEmptyStatic(std::string_view path, bool prod) {
    return BaseAddress(prod) + std::to_string(VERSION) + "/" + std::string(path);
}

bool RequestManager::IsConfigured() {
    return !BaseAddress(false).empty();
}

std::string RequestManager::GetUrl(std::string_view path, std::string_view gets) const {
    using engine::net::UrlEncode;
    // Every value is encoded: an identifier holding "&" or "=" must not add or
    // change a field of the query.
    std::string url = GetUrlEmpty(path) + "?";
    url += "&game_key=" + UrlEncode(GetGameKey());
    url += "&game_version=" + UrlEncode(GetGameVersion());
    url += "&game_ab_testing=" + UrlEncode(GetGameAbTesting());
    url += "&device_platform=" + std::to_string(GetDevicePlatform());
    url += "&device_key=" + UrlEncode(GetDeviceKey());
    url += "&device_advertising_id=" + UrlEncode(GetDeviceAdvertisingId());
    url += gets;
    return url;
}

std::string RequestManager::GetAdvertisingId() const {
    QVDataManager* data = Data();
    return data ? data->GetAdvertisingId() : "";
}

std::string RequestManager::GetDeviceKey() {
    return QVConfig::deviceKey();
}

std::string RequestManager::GetGameKey() const {
    const QVConfig* config = Config();
    return config ? config->gameQvId : "";
}

std::string RequestManager::GetGameVersion() {
    return DeviceInfo::Current().appVersion;
}

std::string RequestManager::GetGameAbTesting() const {
    QVManager* hub = qvManager();
    ABTestingManager* ab = hub ? hub->abTestingManager.Get() : nullptr;
    return ab ? ab->GetPlayerSample() : "";
}

// ---- sending ---------------------------------------------------------------

void RequestManager::SendGet(const std::string& uri, OnComplete action) {
    auto request = Limited(WebRequest::Get(uri));
    RequestLog("[GET] " + engine::net::WithoutQuery(uri));
    Send(std::move(request),
         action ? Handler([this, action](const WebRequest& r) { Complete(r, action); }) : Handler());
}

void RequestManager::SendPost(const std::string& uri, const std::string& data, OnComplete action) {
    auto request = Limited(WebRequest::Post(uri, data, "application/json"));
    // The body carries the device's identifiers: only its size is logged.
    RequestLog("[POST] " + engine::net::WithoutQuery(uri) + " = " + std::to_string(data.size()) + " bytes");
    Send(std::move(request),
         action ? Handler([this, action](const WebRequest& r) { Complete(r, action); }) : Handler());
}

void RequestManager::CheckConnection(std::function<void(bool reachable)> action) {
    auto request = Limited(WebRequest::Get(GetUrlEmpty("")));
    request->timeoutSeconds = connectTimeoutSeconds;
    Send(std::move(request), [action = std::move(action)](const WebRequest& r) {
        const bool reachable =
            r.Result() == WebRequestResult::Success || r.Result() == WebRequestResult::ProtocolError;
        if (action) action(reachable);
    });
}

std::shared_ptr<WebRequest> RequestManager::Limited(std::shared_ptr<WebRequest> request) const {
    request->connectTimeoutSeconds = connectTimeoutSeconds;
    request->timeoutSeconds = timeoutSeconds;
    request->maxResponseBytes = maxReplyBytes;
    return request;
}

void RequestManager::Send(std::shared_ptr<WebRequest> request, Handler handler) {
    engine::net::WebRequests* requests = engine::net::WebRequests::Get();
    if (!requests) {
        RequestLog("[ERROR] the engine has no web requests in this run");
        return;
    }
    requests->Send(request);
    // Requests without a completion are not tracked: they end on their own.
    if (handler) _requests.emplace_back(std::move(request), std::move(handler));
}

void RequestManager::Complete(const WebRequest& request, const OnComplete& action) const {
    if (request.Succeeded()) {
        action(&request.Text());
        return;
    }
    RequestLog("[WebRequest][ERROR] " + engine::net::WithoutQuery(request.Url()) + " " + request.Error());
    action(nullptr);
}

void RequestManager::Update() {
    // One completion per frame, the oldest finished request first.
    for (auto it = _requests.begin(); it != _requests.end(); ++it) {
        if (!it->first->IsDone()) continue;
        auto entry = std::move(*it);
        _requests.erase(it);
        entry.second(*entry.first);
        return;
    }
}

// ---- advertising identifier ------------------------------------------------

void RequestManager::Start() {
    StartCoroutine(AskAdvertisingId());
}

engine::Coroutine RequestManager::AskAdvertisingId() {
    // The platform answers some time after the start; requests sent before
    // carry the identifier stored by an earlier run.
    co_await engine::NextFrame{};
    const std::string id = DeviceInfo::Current().advertisingId;
    if (id.empty()) co_return;
    if (QVDataManager* data = Data()) data->SetAdvertisingId(id);
}

void RequestManager::RequestLog(const std::string& message) const {
    const QVConfig* config = Config();
    if (config && HasLogCategory(config->activeLogs, QVLogCategories::BVRequests))
        engine::Log::Info("[Brevlin - Request]" + message);
}
