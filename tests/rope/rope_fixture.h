#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "content/level_file.h"
#include "engine/core/math.h"
#include "engine/input/input_events.h"
#include "tests/support/harness.h"

class ObjectManager;
class PlayerManager;
class RopeManager;
class RopeEnd;
class RopeTenser;
class ObjectToMousePosition;
namespace engine {
class Camera;
class Rope;
class RopeSolver;
}  // namespace engine

// A headless world with the engine systems the rope phase runs on (physics, rope solver wired to
// physics, input, null graphics, tweens) and one rope course built by the level builders, with
// the level's props.
class RopeWorld {
public:
    // The course of assets/levels/1.json unless a level JSON is given; with the crowd, also the
    // level's ledge and counter and a game manager that marks the end of the rope phase.
    explicit RopeWorld(std::optional<nlohmann::json> level = std::nullopt, bool withCrowd = false);
    ~RopeWorld();

    testing_support::Harness h;
    LevelData level;

    // What the level's game manager and the game events do for the rope phase.
    void InitRopeManager();
    void SetupPlayer();
    void StartGame();
    void EndGame();
    // InitRopeManager, SetupPlayer and StartGame, then a few frames for the reel to settle.
    void Begin();

    // A filled person pool of the real person template, as the main scene keeps one.
    ObjectManager& AddPool();

    PlayerManager& Player() const;
    RopeManager& Ropes() const;
    RopeEnd& End() const;
    RopeTenser& Tenser() const;
    ObjectToMousePosition& Follow() const;
    engine::RopeSolver& Solver() const;
    engine::Rope& LiveRope() const;

    // The screen pixel over a point of the rope plane.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const;
    void Pointer(engine::PointerEvent::Kind kind, const engine::Vector3& world);
    // Holds the pointer at the end, moves it to `to` in `steps` frames and keeps it there `settle` frames.
    void DragTo(const engine::Vector3& to, int steps = 30, int settle = 10);
    void Release();
    void PlayTrack(const nlohmann::json& track);

    engine::Vector3 EndPosition() const;
    engine::Vector3 pointer{0, 0, 0};
    bool held = false;
};

nlohmann::json LoadLevelJson(const std::string& name);
