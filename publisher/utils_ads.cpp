/*
 * Builds the cross-promotion requests and sends them through the hub's request manager. Each send
 * is gated by IsEnabled, which also establishes that Requests() is not null at that moment. The
 * display and click reports pass no reply handler, while RequestAd parses its reply and hands the
 * result to the caller.
 */
#include "publisher/utils_ads.h"

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"
#include "publisher/request_manager.h"

RequestManager* UtilsAds::Requests() const {
    QVManager* hub = qvManager();
    return hub ? hub->requestManager.Get() : nullptr;
}

bool UtilsAds::IsEnabled() const {
    QVManager* hub = qvManager();
    return hub && hub->qvConfig && !hub->qvConfig->gameQvId.empty() && !RequestManager::URL_PROD.empty() &&
           Requests();
}

std::string UtilsAds::GetUrl(const std::string& action, const std::optional<AdJson>& current) const {
    RequestManager* requests = Requests();
    // Without a request manager the address is the empty string.
    if (!requests) return "";
    std::string query;
    if (current) {
        const AdJson& ad = *current;
        // The key goes through UrlEncode because characters such as & in it would break up the
        // query; the three ids are written as plain numbers and need no escaping.
        query = "&ads_game_key=" + engine::net::UrlEncode(ad.game_key) +
                "&ads_game_id=" + std::to_string(ad.game_id) +
                "&ads_device_id=" + std::to_string(ad.device_id) +
                "&ads_video_id=" + std::to_string(ad.video_id);
    }
    return requests->GetUrl("ads/" + action, query);
}

void UtilsAds::RequestAd(const std::optional<AdJson>& current, OnComplete action) {
    // Off: the completion never runs, so the box never retries either.
    if (!IsEnabled()) return;
    Requests()->SendGet(GetUrl(REQUEST, current), [action = std::move(action)](const std::string* text) {
        if (!action) return;
        // A null text and an unreadable one both reach the action as an empty optional; only the
        // second is logged.
        std::optional<AdJson> ad = text ? JsonToObject<AdJson>(*text) : std::nullopt;
        if (text && !ad)
            engine::Log::Warning("[Brevlin][CrossPromo] the advertisement reply is not a valid record");
        action(ad);
    });
}

void UtilsAds::DisplayAd(const std::optional<AdJson>& current) {
    if (IsEnabled()) Requests()->SendGet(GetUrl(DISPLAY, current), nullptr);
}

void UtilsAds::ClickAd(const std::optional<AdJson>& current) {
    if (IsEnabled()) Requests()->SendGet(GetUrl(CLICK, current), nullptr);
}
