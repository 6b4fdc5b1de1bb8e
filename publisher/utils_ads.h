#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/resources/json_text.h"
#include "publisher/ad_json.h"
#include "publisher/base_manager.h"

class RequestManager;

// The cross-promotion box's requests to the publisher's game API: fetch an
// advertisement, report its displays and clicks. Off unless the game has a
// key and a production address is set.
class UtilsAds : public BaseManager {
public:
    // The advertisement, or null when none could be had.
    using OnComplete = std::function<void(const std::optional<AdJson>& ad)>;

    static constexpr const char* REQUEST = "request";
    static constexpr const char* DISPLAY = "display";
    static constexpr const char* CLICK = "click";

    // Whether the box may fetch at all.
    bool IsEnabled() const;
    // The box passes the advertisement it holds (none before the first one
    // arrived), whose four identifiers the address then carries.
    void RequestAd(const std::optional<AdJson>& current, OnComplete action);
    void DisplayAd(const std::optional<AdJson>& current);
    void ClickAd(const std::optional<AdJson>& current);
    // "ads/" + action with the identity query and the advertisement's identifiers.
    std::string GetUrl(const std::string& action, const std::optional<AdJson>& current) const;

    // A record {"data": T} read into its T (through T::FromJson); null when
    // the text is not JSON (nesting beyond the engine's bound included) or not
    // of that shape.
    template <typename T>
    static std::optional<T> JsonToObject(const std::string& str) {
        const auto json = engine::ParseJsonText(str);
        if (!json || !json->is_object() || !json->contains("data")) return std::nullopt;
        return T::FromJson((*json)["data"]);
    }

private:
    RequestManager* Requests() const;
};
