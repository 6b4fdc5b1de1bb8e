#pragma once

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

class SettingManager;

// The SDK's settings panel on object (left inactive until it is shown): the
// sound, music and vibration switches with their icons, the language flag,
// the privacy button, the close button and the version line.
SettingManager& BuildSettingsPanel(engine::Scene& scene, engine::GameObject& object);
