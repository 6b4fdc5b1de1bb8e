#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/level_runner.h"

// Plays level files headless from a fresh store, each with its own solution,
// the way the level checker and the tests do.
struct LevelCheck {
    std::string name;
    LevelRunResult result;
    bool passed = false;
    std::string problem;  // why it did not pass
};

// The level scenes of assets/levels/, in level order (numbered ones by number).
std::vector<std::string> LevelNames();

// Plays one level (by scene name) with its solution, or with `track` instead
// when one is given (a JSON pointer track). The stored level is set to the
// level's number first so the game loads it. setUp runs after the switches
// are reset to their defaults, before the game starts (a variant to try).
// onFrame, when given, is called after every frame the level is stepped (a test
// that looks at each frame).
LevelCheck CheckLevel(const std::string& name, const std::string& trackJson = "", double maxSeconds = 180,
                      const std::function<void()>& setUp = {}, const std::function<void()>& onFrame = {});

// The line the level checker prints for one level.
std::string DescribeCheck(const LevelCheck& check);

// Checks every level, printing a progress line per level and a summary; returns
// the failures. setUp is CheckLevel's, for every level.
int CheckAllLevels(const std::function<void(const std::string&)>& print,
                   const std::function<void()>& setUp = {});
