/*
 * Takes a level from its start to its outcome and tells the rest of the game through static
 * events. Init has to come before GameStart, because it stores the level number that the start
 * report sends. GameWin and GameLost both pass through GameOver, whose gameOver flag makes later
 * calls of either return at once. The screens and the stored progress come after the events.
 */
#include "frame/base_game_manager.h"

#include "engine/core/world.h"
#include "frame/base_map_manager.h"
#include "frame/game_config.h"
#include "frame/game_controller.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "frame/ui_animation.h"
#include "meta/next_level_prediction_manager.h"
#include "publisher/qv_manager.h"

engine::Event<> BaseGameManager::initialize;
engine::Event<> BaseGameManager::gameStart;
engine::Event<> BaseGameManager::gameEnd;
engine::Event<> BaseGameManager::gameWon;
engine::Event<> BaseGameManager::gameLost;

void BaseGameManager::Start() {
    if (!engine::FindObjectOfType<GameController>(true)) {
        Init(0);
        GameStart();
    }
}

void BaseGameManager::Init(int level_) {
    level = level_;
    if (mapManager) mapManager->LoadLevel(level);
    // GameInit and the listeners of initialize run after the map load and can read the new level
    // number.
    GameInit();
    initialize.Invoke();
}

void BaseGameManager::GameStart() {
    gameStart.Invoke();
    if (QVManager::instance) QVManager::instance->OnGameStarted(level);
}

void BaseGameManager::GameOver(float score) {
    gameOver = true;
    gameEnd.Invoke();
    // A score of 1 or more is reported as a win; 0.99 still counts as a loss.
    if (QVManager::instance) QVManager::instance->OnGameFinished(score >= 1, 0);
}

bool BaseGameManager::TakeWin(float score) {
    if (gameOver) return false;
    // Listeners of gameWon still read IsGameOver() as false; those of gameEnd read true.
    gameWon.Invoke();
    GameOver(score);
    return true;
}

void BaseGameManager::UnlockWonLevel() {
    if (!MySceneManager::Instance) return;
    MySceneManager::Instance->UnlockLevel();
    SceneInformation::levelLostCount = 0;
}

void BaseGameManager::GameWin(float score) {
    if (!TakeWin(score)) return;
    if (GameConfig::LEVELENDPREDICTION) {
        if (UIAnimation::Instance) UIAnimation::Instance->Animate(UIType::ShowPredictionWinPanel);
        if (auto* prediction = engine::FindObjectOfType<NextLevelPredictionManager>())
            prediction->GameComplete();
    } else if (UIAnimation::Instance) {
        UIAnimation::Instance->Animate(UIType::Win);
    }
    UnlockWonLevel();
    if (MySceneManager::Instance) MySceneManager::Instance->IncreaseProgressBar();
}

void BaseGameManager::GameLost(float score) {
    if (gameOver) return;
    gameLost.Invoke();
    GameOver(score);
    if (MySceneManager::Instance) MySceneManager::Instance->LevelLostCounterIncrease();
    if (UIAnimation::Instance) UIAnimation::Instance->Animate(UIType::Loose);
    // With triesBeforeSkip at 0, a count of 1 is already enough to offer the skip.
    if (MySceneManager::Instance && SceneInformation::levelLostCount > triesBeforeSkip &&
        UIAnimation::Instance)
        UIAnimation::Instance->Animate(UIType::SkipLevelShow);
}
