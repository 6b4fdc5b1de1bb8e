#include "content/theme_builder.h"

#include "content/level_file.h"
#include "content/theme_file.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "render/color_manager.h"

void BuildColorTheme(engine::Scene& scene, const LevelData& level) {
    ThemeList themes = LoadThemes();
    auto& manager = scene.CreateObject("ColorManager").AddComponent<ColorManager>();
    manager.changePerLevels = themes.changePerLevels;
    manager.changeColorBasedOnLevel = true;
    manager.overrideCameraColors = true;
    manager.overrideLightingColors = true;
    // The level's own theme, for a level played with the choice by level switched off.
    if (!themes.themes.empty())
        manager.colorConfig = themes.themes[static_cast<size_t>(level.theme) % themes.themes.size()];
    manager.allConfigs = std::move(themes.themes);
}
