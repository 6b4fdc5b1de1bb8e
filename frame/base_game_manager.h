#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class BaseMapManager;

// The level's manager: raises the five game events, reports the level to the
// SDK hub, shows the win or lose screen and keeps the stored level and the
// lost count.
class BaseGameManager : public engine::Behaviour {
public:
    static engine::Event<> initialize, gameStart, gameEnd, gameWon, gameLost;

    void Init(int level);
    void GameOver(float score);
    int GetGameLevel() const { return level; }
    bool IsGameOver() const { return gameOver; }

    virtual void GameInit() {}
    virtual void GameStart();
    virtual void GameLost(float score);
    virtual void GameWin(float score);
    virtual void CheckIfPlayerWon() {}
    virtual void CheckIfPlayerLost() {}
    virtual void PlayerLost() {}
    virtual void PlayerWon() {}

    engine::Ref<BaseMapManager> mapManager;  // authored, may be empty
    int level = 0;

protected:
    // The bookkeeping every win shares, once per level: gameWon, the game
    // over; false when the level already had its outcome.
    bool TakeWin(float score);
    // The stored level moves on (when the won level was the stored one) and
    // the run of losses ends.
    void UnlockWonLevel();

    // A level opened without the game controller runs by itself; this waits for
    // Start so every follower of the events has subscribed in its OnEnable.
    void Start() override;

private:
    int triesBeforeSkip = 0;
    bool gameOver = false;
};
