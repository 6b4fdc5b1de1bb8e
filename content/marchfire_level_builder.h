#pragma once

#include "engine/core/math.h"

class LevelFieldReader;
struct LevelData;
namespace engine {
class Scene;
}

// The shooting stage's part of a level file (the "marchfire" object): the
// stage's ground (where the stick may take the giant or the army), where the
// stage starts, and the crowd the giant stands for.
struct MarchfireLevelFields {
    bool present = false;
    engine::Vector3 groundCenter{0, 0, 0};
    float groundWidth = 40;  // along x
    float groundDepth = 40;  // along z
    engine::Vector3 start{0, 0, 0};
    int giantPeople = 20;
};

// Reads and checks the stage's fields; a shooting level must have them.
MarchfireLevelFields ReadMarchfireLevel(LevelFieldReader& reader);
// In a shooting level: the stage's ground, its start, both stages (the giant's
// and the steered army's) wired to the landing area, and the stick on screen.
void BuildMarchfireLevelObjects(engine::Scene& scene, const LevelData& level);
