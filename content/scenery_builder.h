#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "render/colored_object_names.h"

class LevelFieldReader;
struct LevelData;
namespace engine {
class Scene;
}

// One themed piece of scenery: a ground detail, a background object.
struct SceneryObject {
    ColoredObjectNames kind = ColoredObjectNames::GroundDetail;
    std::string shape = "bush";
    engine::Vector3 position{0, 0, 0};
    engine::Vector3 scale{1, 1, 1};
    float yaw = 0;
};

// The level's world ("scenery" in the level file): the ground, the sky backdrop
// and its horizon haze, ground details and background objects, each naming its
// theme kind, and the drifting clouds.
struct SceneryFields {
    bool present = false;
    engine::Vector3 groundCenter{0, -4, 80};
    engine::Vector2 groundSize{700, 700};
    engine::Vector3 skyCenter{0, 0, 40};
    float skyRadius = 520;
    float skyHeight = 600;  // centred on the horizon
    float hazeRadius = 420;
    float hazeHeight = 60;
    std::vector<SceneryObject> objects;
    std::vector<SceneryObject> clouds;
    engine::Vector2 cloudSpeeds{0.6f, 1.6f};
};

// Shapes a scenery object can take.
bool IsSceneryShape(const std::string& shape);

SceneryFields ReadScenery(LevelFieldReader& reader);
// Builds the level's world, with the backdrop's fog colour carried to the haze.
void BuildScenery(engine::Scene& scene, const LevelData& level);
