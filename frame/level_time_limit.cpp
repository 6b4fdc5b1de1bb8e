/*
 * Adds up frame time while the game state is anything but DrawRope and reports Loose(0) when the
 * limit is reached. An unplayable level is lost from GameStart instead, and Update then leaves it
 * alone.
 */
#include "frame/level_time_limit.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "frame/game_state_manager.h"

void LevelTimeLimit::GameStart() {
    GameManagerControlledObject::GameStart();
    elapsed = 0;
    if (!unplayable) return;
    engine::Log::Error("This level cannot be played; counting it as lost");
    Loose(0);
}

void LevelTimeLimit::Update() {
    if (!gameStarted || gameEnded || unplayable) return;
    const GameStateManager* state = GameStateManager::Instance.Get();
    // Without a state manager the clock stands still, just as it does during drawing.
    if (!state || state->gameState == GameState::DrawRope) return;  // the player is still drawing
    elapsed += engine::Time::DeltaTime();
    if (elapsed < secondsAfterRopeDrawn) return;
    engine::Log::Error("The level reached no outcome " +
                       std::to_string(static_cast<int>(secondsAfterRopeDrawn)) +
                       " s after the rope was drawn; counting it as lost");
    gameEnded = true;  // once, even if nothing answers the loss
    Loose(0);
}
