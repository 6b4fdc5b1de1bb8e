#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// One cross-promotion advertisement as the publisher's game API sends it.
struct AdJson {
    std::string game_key;
    int game_id = 0;
    int video_id = 0;
    int device_id = 0;
    std::string link;   // the advertised game's page, opened on a tap
    std::string video;  // the video's address
    std::string name;   // the advertised game's name

    // Null unless every field is there with its type.
    static std::optional<AdJson> FromJson(const nlohmann::json& json);
};
