/*
 * Turns a session's records into nested JSON by calling down from the application record to the
 * session, and from there to the install record, the games and the advertisements. Each ToJson
 * builds a fresh ordered object, so keys come out in the order of the assignments and moving a
 * line changes the output. Missing values are still written, as null, an empty list or a default
 * record, so a record's own keys are the same whatever it holds. The records themselves are only
 * read.
 */
#include "publisher/analytics_records.h"

namespace {

// An absent value becomes null while an empty string stays "", so the two can be told apart. Both
// branches name the JSON type because the conditional operator needs one common type.
nlohmann::ordered_json Text(const std::optional<std::string>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

// Starting from an explicit array makes an empty list come out as []; a default-constructed JSON
// value would come out as null.
nlohmann::ordered_json AdList(const std::vector<AdData>& ads) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AdData& ad : ads)
        list.push_back(AdDataJson(ad));
    return list;
}

}  // namespace

nlohmann::ordered_json TenjinData::ToJson() const {
    nlohmann::ordered_json j;
    j["is_init"] = is_init;
    j["advertising_id"] = Text(advertising_id);
    j["ad_network"] = Text(ad_network);
    j["campaign_id"] = Text(campaign_id);
    j["campaign_name"] = Text(campaign_name);
    j["site_id"] = Text(site_id);
    j["referrer"] = Text(referrer);
    j["deferred_deeplink_url"] = Text(deferred_deeplink_url);
    j["clicked_tenjin_link"] = clicked_tenjin_link;
    j["is_first_session"] = is_first_session;
    return j;
}

nlohmann::ordered_json GameData::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["score"] = score;
    j["status"] = status;
    j["playtime"] = playtime;
    return j;
}

nlohmann::ordered_json AdDataJson(const AdData& ad) {
    nlohmann::ordered_json j;
    j["revenue"] = ad.revenue;
    j["country_code"] = ad.country_code;
    j["network_name"] = ad.network_name;
    j["ad_unit_id"] = ad.ad_unit_id;
    j["network_placement"] = ad.network_placement;
    j["placement"] = ad.placement;
    j["creative_id"] = ad.creative_id;
    return j;
}

nlohmann::ordered_json SessionData::ToJson() const {
    nlohmann::ordered_json j;
    j["key"] = key;
    j["is_first"] = is_first;
    j["nb_start"] = nb_start;
    j["nb_win"] = nb_win;
    j["nb_lose"] = nb_lose;
    j["playtime"] = playtime;
    j["time_load"] = time_load;
    j["time_no_ads"] = time_no_ads;
    j["time_ads"] = time_ads;
    j["fps"] = fps;
    j["fps_no_ads"] = fps_no_ads;
    j["fps_ads"] = fps_ads;
    j["app_tracking_status"] = app_tracking_status;
    j["push_notif_status"] = push_notif_status;
    // Without an install record a default one is written, with its three flags false and its seven
    // texts null, so the nested keys are present either way.
    j["tenjin"] = tenjin ? tenjin->ToJson() : TenjinData{}.ToJson();
    j["bundleID"] = bundleID;
    j["mmp"] = mmp;
    j["mediation"] = mediation;
    j["installerName"] = installerName;
    // Made an object explicitly so that no events gives {} and not null. The pairs ("a", 2), ("b",
    // 1) become {"a":2,"b":1} in list order; a name listed twice would keep its first place and
    // take the last count.
    nlohmann::ordered_json counted = nlohmann::ordered_json::object();
    for (const auto& [name, count] : events)
        counted[name] = count;
    j["events"] = std::move(counted);
    nlohmann::ordered_json played = nlohmann::ordered_json::array();
    for (const GameData& g : games)
        played.push_back(g.ToJson());
    j["games"] = std::move(played);
    // No field of the record feeds this key, so it is an empty list in every session.
    j["inApps"] = nlohmann::ordered_json::array();
    j["ads_interstitial"] = AdList(ads_interstitial);
    j["ads_rewarded"] = AdList(ads_rewarded);
    j["ads_banner"] = AdList(ads_banner);
    return j;
}

nlohmann::ordered_json AppData::ToJson() const {
    nlohmann::ordered_json j;
    j["device_key"] = device_key;
    j["device_platform"] = device_platform;
    j["device_advertising_id"] = device_advertising_id;
    j["device_model"] = device_model;
    j["device_os_version"] = device_os_version;
    j["device_memory_size"] = device_memory_size;
    j["device_processor_count"] = device_processor_count;
    j["device_processor_frequency"] = device_processor_frequency;
    j["device_processor_type"] = device_processor_type;
    j["game_key"] = game_key;
    j["game_version"] = game_version;
    j["game_ab_testing"] = game_ab_testing;
    j["sdk_version"] = sdk_version;
    // Unlike the install record, a missing session is written as null.
    j["session"] = session ? session->ToJson() : nlohmann::ordered_json(nullptr);
    return j;
}
