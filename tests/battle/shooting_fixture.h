#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "content/level_runner.h"
#include "engine/core/math.h"
#include "tests/support/game_launch.h"

class GiantMarchfireLikeGameModeManager;
class MarchfireLikeGameModeManager;
class PersonGiant;

namespace shooting_test {

// Level 1's rope course and solution (55 people land) as a shooting level: a
// stage ground around the landing area, the stage's start at START, the given
// enemies and a tower.
inline constexpr engine::Vector3 START{2, -4, 15};
nlohmann::json ShootingLevel(const nlohmann::json& enemies);
// An enemy entry of a level file: a boss keeps the place it is given.
nlohmann::json Boss(engine::Vector3 at, int health);
nlohmann::json Minion(int health);

// Plays such a level headless through the real scene builders, in the giant
// variant (the default) or the steered army's.
class StagePlay {
public:
    enum class Variant { Giant, Army, UniformArmy };
    explicit StagePlay(const nlohmann::json& level, Variant variant = Variant::Giant);
    ~StagePlay();

    testing_support::GameLaunch launch;
    LevelRunner runner;
    double doneAt = -1;  // game time of the end of the landing (whenDone)
    std::function<void()> everyFrame;

    LevelRunResult Play(double maxSeconds = 90);
    // Plays on after the outcome for this long, still calling everyFrame.
    void PlayOn(double seconds);
    // Seconds of game time since the landing ended; negative before.
    double SinceDone() const;

    GiantMarchfireLikeGameModeManager* GiantStage() const;
    MarchfireLikeGameModeManager* ArmyStage() const;
    PersonGiant* Giant() const;
    // Whether the stick's objects are on screen.
    bool StickShown() const;

    // The finger on the stick: the first call presses where the stick sits, the
    // next ones hold it (dx, dy) screen pixels (y up) from there; released again.
    void Press(float dx, float dy);
    void Release();

private:
    uint64_t doneWatch = 0;
    bool pressed = false;
};

}  // namespace shooting_test
