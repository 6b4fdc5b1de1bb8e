/*
 * Builds a playable rope course without a window and lets tests drive it as a player would. The
 * constructor sets up the engine systems, parses the level and loads it as a scene; Begin then
 * readies the rope, the player and the game in that order. Pointer turns world positions into
 * screen events and remembers the last one, and DragTo and Release carry on from there. Time moves
 * only when the harness runs frames, which some helpers do themselves and others leave to the
 * caller.
 */
#include "tests/rope/rope_fixture.h"

#include <fstream>
#include <stdexcept>

#include "content/crowd_level_builder.h"
#include "content/props_level_builder.h"
#include "content/rope_level_builder.h"
#include "content/templates/person_template.h"
#include "crowd/object_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/input/screen.h"
#include "engine/physics/physics_world.h"
#include "engine/rope/physics_rope_colliders.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"
#include "engine/rope/rope_system.h"
#include "engine/tween/tween_system.h"
#include "frame/base_game_manager.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "rope/object_to_mouse_position.h"
#include "rope/player_manager.h"
#include "rope/rope_end.h"
#include "rope/rope_manager.h"
#include "rope/rope_tenser.h"

// A file that can't be opened ends in a parse exception, because the parser is given an empty
// stream.
nlohmann::json LoadLevelJson(const std::string& name) {
    std::ifstream in(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/" + name + ".json");
    return nlohmann::json::parse(in);
}

RopeWorld::RopeWorld(std::optional<nlohmann::json> json, bool withCrowd) {
    GameConfig::ResetDefaults();
    engine::GraphicsConfig graphics;
    graphics.headless = true;
    h.world.AddSystem<engine::Graphics>(graphics);
    h.world.AddSystem<engine::InputSystem>();
    h.world.AddSystem<engine::PhysicsWorld>();
    h.world.AddSystem<engine::RopeSystem>();
    // Joins the two systems, so both must have been added by now.
    engine::ConnectRopeToPhysics(h.world);
    // Added only if the harness has not already brought one, so the world doesn't get a second.
    if (!h.world.GetSystem<engine::TweenSystem>()) h.world.AddSystem<engine::TweenSystem>();
    // Both sizes have to agree, since ScreenOf projects through the camera while the game reads
    // its input in screen coordinates.
    engine::Screen::SetSize(540, 960);
    engine::Camera::SetScreenSize(540, 960);

    auto parsed = ParseLevel("levels/1.json", json ? *json : LoadLevelJson("1"));
    // An exception, because GoogleTest's fatal assertions can't be used in a constructor.
    if (!parsed) throw std::runtime_error("the rope test level was rejected");
    level = *parsed;
    // The callback keeps this and reads level from it, so level is assigned before the scene is
    // loaded.
    h.world.RegisterScene("ropeCourse", -1, [this, withCrowd](engine::Scene& scene) {
        if (withCrowd) {
            scene.CreateObject("GameManager").AddComponent<GameManager>();
            BuildCrowdLevelObjects(scene, level);
        }
        BuildRopeLevelObjects(scene, level);
        BuildPropsLevelObjects(scene, level);
    });
    engine::SceneManager::LoadScene("ropeCourse");
    h.Frames(1);
}

RopeWorld::~RopeWorld() {
    GameConfig::ResetDefaults();
}

void RopeWorld::InitRopeManager() {
    Ropes().Init();
}
void RopeWorld::SetupPlayer() {
    Player().Setup();
}
void RopeWorld::StartGame() {
    BaseGameManager::gameStart.Invoke();
}
void RopeWorld::EndGame() {
    BaseGameManager::gameEnd.Invoke();
}

void RopeWorld::Begin() {
    InitRopeManager();
    SetupPlayer();
    StartGame();
    h.Seconds(1.5);
}

// The pool reports through a callback when it is filled, so frames are run until then. The
// callback writes to a local variable and must fire before this function returns; a pool that
// takes too long throws.
ObjectManager& RopeWorld::AddPool() {
    auto& pool = engine::CreateGameObject("ObjectManager").AddComponent<ObjectManager>();
    pool.personPrefab = templates::Person();
    bool filled = false;
    pool.Init([&] { filled = true; });
    if (!h.Until([&] { return filled; }, 20)) throw std::runtime_error("the person pool did not fill");
    return pool;
}

// This and the lookups below search anew on each call and dereference the result at once, so the
// object must exist in the course.
PlayerManager& RopeWorld::Player() const {
    return *engine::FindObjectOfType<PlayerManager>(true);
}
RopeManager& RopeWorld::Ropes() const {
    return *engine::FindObjectOfType<RopeManager>(true);
}
RopeEnd& RopeWorld::End() const {
    return *engine::FindObjectOfType<RopeEnd>(true);
}
RopeTenser& RopeWorld::Tenser() const {
    return *engine::FindObjectOfType<RopeTenser>(true);
}
ObjectToMousePosition& RopeWorld::Follow() const {
    return *engine::FindObjectOfType<ObjectToMousePosition>(true);
}
engine::RopeSolver& RopeWorld::Solver() const {
    return *engine::FindObjectOfType<engine::RopeSolver>(true);
}
engine::Rope& RopeWorld::LiveRope() const {
    return *Ropes().CurrentRope();
}

engine::Vector2 RopeWorld::ScreenOf(const engine::Vector3& world) const {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void RopeWorld::Pointer(engine::PointerEvent::Kind kind, const engine::Vector3& world) {
    engine::PointerEvent e;
    e.kind = kind;
    e.position = ScreenOf(world);
    pointer = world;
    held = kind != engine::PointerEvent::Kind::Up;
    h.world.GetSystem<engine::InputSystem>()->PushPointer(e);
}

// Moves in equal steps, one per frame: 10 units in 40 steps are 0.25 a frame. If nothing is held,
// it first presses on the rope's end; otherwise it goes on from the last pointer position, so
// drags can be chained without letting go. The settle frames run with the finger still down.
void RopeWorld::DragTo(const engine::Vector3& to, int steps, int settle) {
    if (!held) {
        Pointer(engine::PointerEvent::Kind::Down, EndPosition());
        h.Frames(2);
    }
    const engine::Vector3 from = pointer;
    for (int i = 1; i <= steps; ++i) {
        // The cast matters: integer division would give 0 for every step but the last, and the
        // finger would jump.
        Pointer(engine::PointerEvent::Kind::Move, from + (to - from) * (static_cast<float>(i) / steps));
        h.Frames(1);
    }
    h.Frames(settle);
}

void RopeWorld::Release() {
    Pointer(engine::PointerEvent::Kind::Up, pointer);
    h.Frames(2);
}

// Only hands the recorded input over; the caller has to run the frames in which it plays. It
// leaves pointer and held untouched.
void RopeWorld::PlayTrack(const nlohmann::json& track) {
    h.world.GetSystem<engine::InputSystem>()->PlayTrack(engine::InputTrack::FromJson(track, "solution"));
}

engine::Vector3 RopeWorld::EndPosition() const {
    return End().transform().GetPosition();
}
