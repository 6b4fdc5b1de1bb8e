#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "render/color_config.h"

// The colour themes as authored in assets/themes/: themes.json names the theme
// files in the order the levels cycle through them, and how many levels share
// one; each theme file gives its colours and one material per kind of object.
struct ThemeList {
    int changePerLevels = 5;
    std::vector<ColorConfigPtr> themes;
};

// Loads the list and every theme in it. A theme file that cannot be read is
// left out, a bad row of one is left out of it, each with a log line naming the
// file and the field; with nothing readable the list is empty.
ThemeList LoadThemes();

// One theme from parsed JSON; nullopt when it is not a theme at all. errors
// receives every problem, each naming the file and field.
std::optional<ColorConfigPtr> ParseTheme(const std::string& fileName, const nlohmann::json& json,
                                         std::vector<std::string>& errors);
