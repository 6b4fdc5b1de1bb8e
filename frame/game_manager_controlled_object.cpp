/*
 * Connects a component to the level's game events while it is enabled, and passes its result back
 * through BaseGM. The events are static members of BaseGameManager, so listening does not depend
 * on finding a manager, but Win and Loose do nothing without one.
 */
#include "frame/game_manager_controlled_object.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "frame/base_game_manager.h"

void GameManagerControlledObject::Awake() {
    BaseGM = engine::FindObjectOfType<BaseGameManager>(true);
    if (!BaseGM) engine::Log::Info("BaseGameManager is not Found");
}

void GameManagerControlledObject::OnEnable() {
    // The handlers are virtual, so a subclass only overrides them and need not subscribe. One that
    // overrides OnEnable or OnDisable must still call this version, and each Add here needs its
    // matching Remove below.
    BaseGameManager::initialize.Add(this, &GameManagerControlledObject::Init);
    BaseGameManager::gameStart.Add(this, &GameManagerControlledObject::GameStart);
    BaseGameManager::gameEnd.Add(this, &GameManagerControlledObject::GameEnd);
    BaseGameManager::gameWon.Add(this, &GameManagerControlledObject::GameWon);
    BaseGameManager::gameLost.Add(this, &GameManagerControlledObject::GameLost);
}

void GameManagerControlledObject::OnDisable() {
    BaseGameManager::initialize.Remove(this, &GameManagerControlledObject::Init);
    BaseGameManager::gameStart.Remove(this, &GameManagerControlledObject::GameStart);
    BaseGameManager::gameEnd.Remove(this, &GameManagerControlledObject::GameEnd);
    BaseGameManager::gameWon.Remove(this, &GameManagerControlledObject::GameWon);
    BaseGameManager::gameLost.Remove(this, &GameManagerControlledObject::GameLost);
}

void GameManagerControlledObject::Win(float score) {
    if (BaseGM) BaseGM->GameWin(score);
}

void GameManagerControlledObject::Loose(float score) {
    if (BaseGM) BaseGM->GameLost(score);
}
