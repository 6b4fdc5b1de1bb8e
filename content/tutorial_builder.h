#pragma once

#include <vector>

#include "engine/core/math.h"

class LevelFieldReader;
struct LevelData;
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// A teaching level's hints ("tutorial" in the level file): the line to draw,
// from the rope end over the pegs to the far pole.
struct TutorialFields {
    bool present = false;
    std::vector<engine::Vector3> path;
};

TutorialFields ReadTutorial(LevelFieldReader& reader);
// The draw hint (a dotted line with a hand moving along it) and the tutorial
// that shows it, then `secondHint` while people wait. Nothing on other levels.
// On a level with an on/off peg the hints step aside while the peg is on.
void BuildTutorial(engine::Scene& scene, const LevelData& level, engine::GameObject& secondHint,
                   bool onOffPegLevel);
