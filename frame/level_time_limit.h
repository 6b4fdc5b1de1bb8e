#pragma once

#include "frame/game_manager_controlled_object.h"

// Makes sure a level always ends. Once the rope is drawn the player has no
// more say in how the level goes; if it then reaches no outcome within
// secondsAfterRopeDrawn of game time (a full-screen advertisement stops that
// clock), it counts as lost, which offers the retry and the skip of a lost
// level. A level whose file was refused is lost as soon as play begins.
class LevelTimeLimit : public GameManagerControlledObject {
public:
    float secondsAfterRopeDrawn = 120;
    bool unplayable = false;  // the level's file was refused: nothing to play

    float SecondsAfterRopeDrawn() const { return elapsed; }

protected:
    void GameStart() override;
    void Update() override;

private:
    float elapsed = 0;
};
