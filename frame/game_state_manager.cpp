/*
 * Defines the shared Instance, which the first component to wake claims.
 */
#include "frame/game_state_manager.h"

engine::Ref<GameStateManager> GameStateManager::Instance;
