#pragma once

#include <string>

// The full-screen and banner formats, as the analytics session files impressions.
enum class AdKind { Interstitial, Rewarded, Banner };

// One paid ad impression as the analytics session records it.
struct AdData {
    float revenue = 0;
    std::string country_code;
    std::string network_name;
    std::string ad_unit_id;
    std::string network_placement;
    std::string placement;
    std::string creative_id;
};
