/*
 * Reads one advertisement from parsed JSON by strict rules: two helpers look up a key, check its
 * type and write the output only on success, and FromJson gives up at the first field that fails.
 */
#include "publisher/ad_json.h"

namespace {

bool Text(const nlohmann::json& j, const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

// Accepts a JSON integer that fits an int: 7 passes, while 7.0, "7" and 3000000000 are refused.
bool Whole(const nlohmann::json& j, const char* key, int& out) {
    auto it = j.find(key);
    // A number beyond int64 (held unsigned) must not come back as a small one.
    if (it == j.end() || !it->is_number_integer() ||
        (it->is_number_unsigned() && it->get<uint64_t>() > INT32_MAX))
        return false;
    const auto value = it->get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<AdJson> AdJson::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return std::nullopt;
    AdJson ad;
    if (!Text(j, "game_key", ad.game_key) || !Whole(j, "game_id", ad.game_id) ||
        !Whole(j, "video_id", ad.video_id) || !Whole(j, "device_id", ad.device_id) ||
        !Text(j, "link", ad.link) || !Text(j, "video", ad.video) || !Text(j, "name", ad.name))
        return std::nullopt;
    return ad;
}
