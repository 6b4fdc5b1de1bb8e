#pragma once

#include <vector>

#include "content/templates/crowd_templates.h"
#include "engine/core/math.h"

class LevelFieldReader;
struct LevelData;
namespace engine {
class Scene;
}

struct CrowdGate {
    templates::GateKind kind = templates::GateKind::Adder;
    int value = 10;
    EffectorShape shape = effector_shapes_default();
    engine::Vector3 position{0, 0, 0};
    bool moves = false;
    engine::Vector3 moveFrom{0, 0, 0};
    engine::Vector3 moveTo{0, 0, 0};
    float moveTime = 5;
    bool showLine = false;

    static constexpr EffectorShape effector_shapes_default() { return static_cast<EffectorShape>(1); }
};

// The crowd's part of a level file: the ledge, the gates, the pickups and the landing position.
struct CrowdLevelFields {
    int ledgeCount = 0;
    engine::Vector3 ledgePosition{0, 0, 0};
    engine::Vector3 landPosition{0, 0, 0};
    // Where the landing rows wrap in x: the army fills from the land position toward
    // the one bound (the other with the sides switch) and must stay clear of the enemies.
    float landMinX = -8;
    float landMaxX = 8;
    std::vector<CrowdGate> gates;
    std::vector<engine::Vector3> pickups;
};

// Reads and checks the crowd fields; every problem goes to the reader, naming file and field.
CrowdLevelFields ReadCrowdLevel(LevelFieldReader& reader);
// Adds the counter, the landing area, the ledge, gates and pickups of an accepted level.
void BuildCrowdLevelObjects(engine::Scene& scene, const LevelData& level);
