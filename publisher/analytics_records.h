#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "publisher/ad_data.h"

// The records of one analytics session, written as JSON with their keys in
// the order the publisher's service reads them.

// The first attribution provider's install record: filled by its deferred
// deep link, posted with every session by reference.
struct TenjinData {
    bool is_init = false;
    std::optional<std::string> advertising_id, ad_network, campaign_id, campaign_name, site_id, referrer,
        deferred_deeplink_url;
    bool clicked_tenjin_link = false;
    bool is_first_session = false;

    nlohmann::ordered_json ToJson() const;
};

struct GameData {
    int level = 0;
    float score = 0;
    std::string status = "START";  // then "WIN" or "LOSE"
    int playtime = 0;              // ms; 0 while running

    nlohmann::ordered_json ToJson() const;
};

nlohmann::ordered_json AdDataJson(const AdData& ad);

struct SessionData {
    std::string key;
    bool is_first = false;
    int nb_start = 0;
    int nb_win = 0;
    int nb_lose = 0;
    int playtime = 0;
    int time_load = 0;
    int time_no_ads = 0;
    int time_ads = 0;
    int fps = 0;
    int fps_no_ads = 0;
    int fps_ads = 0;
    std::string app_tracking_status;
    std::string push_notif_status;
    std::shared_ptr<const TenjinData> tenjin;
    std::string bundleID;
    std::string mmp;
    std::string mediation = "APPLOVIN";
    std::string installerName;
    std::vector<std::pair<std::string, int>> events;  // in the order first counted
    std::vector<GameData> games;
    std::vector<AdData> ads_interstitial;
    std::vector<AdData> ads_rewarded;
    std::vector<AdData> ads_banner;

    nlohmann::ordered_json ToJson() const;
};

struct AppData {
    std::string device_key;
    int device_platform = 2;
    std::string device_advertising_id;
    std::string device_model;
    std::string device_os_version;
    int device_memory_size = 0;
    int device_processor_count = 0;
    int device_processor_frequency = 0;
    std::string device_processor_type;
    std::string game_key;
    std::string game_version;
    std::string game_ab_testing;
    std::string sdk_version;
    std::unique_ptr<SessionData> session;

    nlohmann::ordered_json ToJson() const;
};
