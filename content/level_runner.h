#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

struct LevelRunResult {
    int level = 0;      // the stored level when it started
    std::string scene;  // the level scene that was played
    bool started = false;
    bool won = false;
    bool lost = false;
    double seconds = 0;  // game time from the start of play to the outcome
    int diamonds = 0;    // the stored balance afterwards
    int landed = 0;      // people that reached the landing area
    int towerCount = 0;  // people that reached the tower
};

// Plays levels headless the way a player would, with the level file's
// `solution` track as the finger: waits for the level to start (tapping the
// start screen when it waits for a press, and declining a boost prompt),
// plays the track, and steps until the level is won or lost or the time runs out.
class LevelRunner {
public:
    explicit LevelRunner(engine::World& world, double frameTime = 1.0 / 60.0)
        : world(world), frameTime(frameTime) {}

    // Plays the level now loading or loaded. maxSeconds bounds the game time after play began.
    LevelRunResult PlayCurrentLevel(double maxSeconds = 180);
    // After a win: moves on to the next level through the next button's path.
    void GoToNextLevel();
    // After a loss: plays the same level again.
    void RetryLevel();

    std::function<void()> onFrame;  // called after every stepped frame (screenshots, recording)
    bool skipSolution = false;      // the caller plays its own track

private:
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);
    void Tap(float x, float y);

    engine::World& world;
    double frameTime;
};
