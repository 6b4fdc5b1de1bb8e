#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/graphics/material.h"
#include "render/color_config.h"
#include "render/colored_object_names.h"

namespace engine {
class GameObject;
}
class ColoredObject;

// The level scene's colour theme. At creation it picks the theme from the
// stored level, paints every themed object of the scene, sets the fog (and,
// where authored, the camera's background and the light) and then answers the
// material requests of what is made later: gates, pickups, crowd groups, the rope.
class ColorManager : public engine::Behaviour {
public:
    static engine::Ref<ColorManager> Instance;

    ColorConfigPtr colorConfig;  // authored; replaced at creation when changeColorBasedOnLevel is on
    bool overrideCameraColors = false;
    bool overrideLightingColors = false;
    bool setFog = true;
    float fogEndDistance = 300;
    float fogStartDistance = 80;
    std::vector<ColorConfigPtr> allConfigs;
    std::vector<ColorConfigPtr> oldColorConfig;  // kept for the authored data; not read
    int changePerLevels = 5;
    bool changeColorBasedOnLevel = true;

    // Built by Init: the scene's themed objects by kind, the theme's materials by kind.
    std::array<std::vector<engine::Ref<ColoredObject>>, colored_object_names::COUNT> coloredObjects;
    std::array<engine::MaterialPtr, colored_object_names::COUNT> objectMaterialDic;
    std::vector<engine::GameObject*> sparks;

    // The theme's material for a kind; null (after a log line) when the theme has none.
    engine::MaterialPtr GetMaterial(ColoredObjectNames objectName) const;
    // The same without the log line, for callers with a look of their own to keep.
    engine::MaterialPtr FindMaterial(ColoredObjectNames objectName) const;
    virtual void Init();

    // The theme a stored level plays with: (level / perTheme) modulo the number of
    // themes; -1 when there is no theme. A stored level below 0 counts as 0 and a
    // period below 1 as 1.
    static int ThemeIndex(int level, int perTheme, int themeCount);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ChooseTheme();
    void Paint();
};
