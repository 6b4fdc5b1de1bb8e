#pragma once

#include <optional>
#include <vector>

#include "engine/core/math.h"

class LevelFieldReader;
struct LevelData;
namespace engine {
class Scene;
}

struct CameraPoseFields {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 rotation{0, 0, 0};  // Euler degrees
};

struct EnemyFields {
    engine::Vector3 position{0, 0, 0};
    int health = 1;
    bool boss = false;
};

struct TowerFloorFields {
    int health = 0;                     // unused by the top floor
    engine::Vector3 position{0, 0, 0};  // relative to the tower
    float door = 0;                     // the door's place on the tower's path, 0..1
    CameraPoseFields camera;
};

struct TowerFields {
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 triggerCenter{0, 2, 0};
    engine::Vector3 triggerSize{12, 4, 12};
    std::vector<TowerFloorFields> floors;  // ordinary floors, bottom up
    TowerFloorFields top;
    std::vector<engine::Vector3> path;  // relative to the tower
    engine::Vector3 chest{0, 0.5f, 0};  // relative to the top floor
};

// The battle's part of a level file: enemies, their roster, the fight's camera
// poses, the confetti, the bubbles, the tents and the tower.
struct BattleLevelFields {
    std::vector<EnemyFields> enemies;
    engine::Vector3 rosterPosition{0, 0, 20};
    engine::Vector3 enemyBubble{0, -8, 20};
    engine::Vector3 winPlacement{0, 0, 25};
    float enemyRowsMaxX = 10;  // where a row of minions ends and the next begins
    engine::Vector3 playerBubble{0, -11, 12};
    CameraPoseFields camEnemiesOnLeft;
    CameraPoseFields camEnemiesOnRight;
    bool hasCameraPoses = false;
    bool followArmy = false;  // the fight camera follows the army sideways within these
    engine::Vector2 followLimits{0, 0};
    engine::Vector3 winConfetti{0, 0, 0};
    std::optional<TowerFields> tower;
};

// Reads and checks the battle fields; every problem goes to the reader, naming file and field.
BattleLevelFields ReadBattleLevel(LevelFieldReader& reader);
// Adds the landed army, the battle director, the enemies and the tower of a level.
void BuildBattleLevelObjects(engine::Scene& scene, const LevelData& level);
