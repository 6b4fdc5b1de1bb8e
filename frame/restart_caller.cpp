#include "frame/restart_caller.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "frame/game_controller.h"
#include "frame/my_scene_manager.h"
#include "publisher/qv_manager.h"

void restartCaller::restartCall() {
    // The level being left is over for the SDK: without its finish the next start would be ignored.
    if (QVManager* hub = QVManager::instance.Get(); hub && hub->HasGameStarted())
        hub->OnGameFinished(false, 0);
    if (engine::FindObjectOfType<GameController>(true) && MySceneManager::Instance) {
        MySceneManager::Instance->RestartGame();
    } else {
        engine::SceneManager::LoadScene(0);
    }
}

void restartCaller::GameEnd() {
    gameEnded = true;
    gameObject().SetActive(false);
}
