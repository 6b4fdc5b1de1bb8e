/*
 * Turns level files into playable scenes. Registration only ties each file's name to a builder;
 * the file is read and validated when its scene is built. A valid level passes through the content
 * builders in a fixed order, and a rejected one gets just enough managers to end it.
 */
#include "content/level_scene.h"

#include <filesystem>

#include "content/battle_level_builder.h"
#include "content/crowd_drawing_builder.h"
#include "content/crowd_level_builder.h"
#include "content/level_file.h"
#include "content/level_hud_builder.h"
#include "content/marchfire_level_builder.h"
#include "content/props_level_builder.h"
#include "content/rope_level_builder.h"
#include "content/scenery_builder.h"
#include "content/theme_builder.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "frame/game_manager.h"
#include "frame/level_time_limit.h"
#include "level/game_manager_kt.h"

// The scene name is the file name without its extension, so 3.json becomes scene "3". The callback
// copies the name because it runs after the loop variable is gone.
void RegisterLevelScenes(engine::World& world) {
    for (const std::string& file : engine::Resources::ListFolder("levels", ".json")) {
        std::string name = std::filesystem::path(file).stem().string();
        world.RegisterScene(name, -1, [name](engine::Scene& scene) { BuildLevelScene(scene, name); });
    }
}

void BuildLevelScene(engine::Scene& scene, const std::string& sceneName) {
    auto level = LoadLevelFile(sceneName);
    if (!level) {
        // Only the level's manager, which loses it at once: the player gets the retry
        // and the skip of a lost level rather than an empty scene that never ends.
        engine::GameObject& managers = scene.CreateObject("GameManager");
        managers.AddComponent<GameManager>();
        managers.AddComponent<GameManager_KT>();
        managers.AddComponent<LevelTimeLimit>().unplayable = true;
        return;
    }
    BuildLevelObjects(scene, *level);
}

// Works from parsed data, so a level can be built without a file on disk. The managers are added
// ahead of the crowd, rope, props and battle objects, and components wake in the order they are
// added.
void BuildLevelObjects(engine::Scene& scene, const LevelData& level) {
    BuildColorTheme(scene, level);
    BuildScenery(scene, level);
    engine::GameObject& managers = scene.CreateObject("GameManager");
    managers.AddComponent<GameManager>();
    auto& gm = managers.AddComponent<GameManager_KT>();
    managers.AddComponent<LevelTimeLimit>().secondsAfterRopeDrawn = 120;
    // Copied after the component is added, so anything that runs during AddComponent still sees
    // its defaults.
    gm.cpiTesting = level.manager.cpiTesting;
    gm.useRiggedMesh = level.manager.useRiggedMesh;
    gm.useRiggedMeshOnRope = level.manager.useRiggedMeshOnRope;
    gm.useRiggedMeshOnLand = level.manager.useRiggedMeshOnLand;
    gm.marchfireLevel = level.manager.marchfireLevel;
    gm.setPlayerPositionSidesOrigin = level.manager.setPlayerPositionSidesOrigin;
    BuildCrowdDrawing(scene);
    BuildCrowdLevelObjects(scene, level);
    BuildRopeLevelObjects(scene, level);
    BuildPropsLevelObjects(scene, level);
    BuildBattleLevelObjects(scene, level);
    // The boost banner searches for the camera once while the HUD is built, so this has to follow
    // whatever creates the camera.
    BuildLevelHud(scene);
    BuildMarchfireLevelObjects(scene, level);
}
