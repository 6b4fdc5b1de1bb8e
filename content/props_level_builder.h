#pragma once

#include <vector>

#include "engine/core/math.h"

class LevelFieldReader;
struct LevelData;
namespace engine {
class Scene;
}

// A saw blade or a diamond that circles round `position`.
struct CirclingProp {
    enum class Kind { Saw, Diamond } kind = Kind::Saw;
    engine::Vector3 position{0, 0, 0};
    float radius = 2.6f;
    float speed = 40;  // degrees per second
};

// A light of the puzzle: a round bulb, or a standing tube as tall as `height`.
struct BulbField {
    engine::Vector3 position{0, 0, 0};
    float height = 1.2f;
};

// The light-up puzzle of a puzzle level: lights to light with the rope, forbidden objects to keep
// it off, and how the goal pole waits until every light is lit.
struct PuzzleFields {
    enum class Goal { Slide, Hide } goal = Goal::Slide;
    std::vector<BulbField> bulbs;
    std::vector<engine::Vector3> forbidden;
    engine::Vector3 poleOffset{0, 8, 0};  // the pole waits this far below its place
    float hintSeconds = 3;
};

// The props of a level file: diamonds on the course, saw blades, circling props and the puzzle.
struct PropsLevelFields {
    std::vector<engine::Vector3> diamonds;
    std::vector<engine::Vector3> saws;
    std::vector<CirclingProp> circling;
    bool puzzleLevel = false;
    PuzzleFields puzzle;
};

// Reads and checks the props; every problem goes to the reader, naming file and field.
PropsLevelFields ReadPropsLevel(LevelFieldReader& reader);
// Adds the props of an accepted level; the puzzle needs the rope course built first.
void BuildPropsLevelObjects(engine::Scene& scene, const LevelData& level);
