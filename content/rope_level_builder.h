#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/math.h"

class LevelFieldReader;
struct LevelData;
namespace engine {
class Scene;
}

// Layers of the rope course. The rope collides with neither the held bodies (its own ends and the
// reel's stop) nor the finger's helpers; pegs have their own layer, and the tap targets of the
// on/off pegs one the rope ignores, so a switched-off peg can still be tapped.
namespace rope_layers {
inline constexpr int ROPE_IGNORE = 8;
inline constexpr int PEG = 9;
inline constexpr int ON_OFF_PEG = 13;
}  // namespace rope_layers

// A peg the player switches on and off by tapping it.
struct OnOffPegField {
    engine::Vector3 position{0, 0, 0};
    bool on = false;
};

// The rope's part of a level file (the "rope" object).
struct RopeLevelFields {
    engine::Vector3 cameraPosition{0, 4, -43};
    float cameraFieldOfView = 60;
    engine::Vector3 startPole{-8, 6, 0};  // top of the start pole
    engine::Vector3 pole{10, 1.5f, 0};    // the far pole's attach point
    std::vector<engine::Vector3> pegs;
    std::vector<OnOffPegField> onOffPegs;
    float pegRadius = 0.4f;
    engine::Vector3 tenser{-14, 6.3f, 0};  // where the reel sits once set up
    engine::Vector3 tenserStop{-11, 6.3f, 0};
    engine::Vector3 ropeEnd{-7, 6.3f, 0};
    float ropeLength = 38;  // rest length of the normal rope
    int particles = 100;
    engine::Vector3 hand{10, 4, 0};  // where the hint hand goes once the rope is attached
};

// A point of the course: [x, y, z], finite and inside the world's bounds.
engine::Vector3 ReadWorldPoint(LevelFieldReader& r, const nlohmann::json& obj, const std::string& path,
                               const char* key, engine::Vector3 fallback, bool required);

// Reads and checks the rope fields; every problem goes to the reader, naming file and field.
RopeLevelFields ReadRopeLevel(LevelFieldReader& reader);
// Adds the solver with its three prepared ropes, the reel and its stop, the rope end, the start
// pole, the far pole with its trigger and crosshair, the pegs, the camera and the hint hand and
// ring, and the rope-phase controller. The level was accepted, so its fields are valid.
void BuildRopeLevelObjects(engine::Scene& scene, const LevelData& level);
