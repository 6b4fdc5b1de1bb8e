#include "frame/base_runner_object.h"

#include "engine/core/log.h"

void BaseRunnerObject::Setup() {
    if (!endObj) endObj = engine::GameObject::FindWithTag("LevelEnd");
    if (!endObj) {
        engine::Log::Info("Level End position not found.");
        hasEnd = false;
        return;
    }
    endPos = endObj->transform().GetPosition().z;
    hasEnd = true;
    player = engine::GameObject::FindWithTag("Player");
    if (!player) engine::Log::Info("Player Object not found. Tag with player");
}

void BaseRunnerObject::CheckEnd() {
    if (!hasEnd || reachedEnd || gameEnded) return;
    if (transform().GetPosition().z >= endPos) ReachEnd();
}

void BaseRunnerObject::ReachEnd() {
    if (reachedEnd) return;
    reachedEnd = true;
    // A rival at the end is a loss for the player whatever the player's progress, so
    // the loss goes out as a loss (a score below 1), never as a share of the course.
    if (isPlayer) {
        Win(1);
    } else {
        Loose(0);
    }
}
