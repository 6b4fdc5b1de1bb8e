/*
 * Turns level 1 into a shooting level and plays it headless with a scripted finger. Prepare resets
 * the saved run and sets the variant's flags before the launch is built, and the launch then gets
 * the level's text through a callback. StagePlay steps the game through the runner and calls
 * everyFrame on each frame, which is where a test watches the stage or steers it with Press and
 * Release. The variant lives in global GameConfig flags, so building a second StagePlay changes it
 * for both.
 */
#include "tests/battle/shooting_fixture.h"

#include <fstream>
#include <string>

#include "battle/giant_marchfire_like_game_mode_manager.h"
#include "battle/marchfire_like_game_mode_manager.h"
#include "battle/person_giant.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"

using nlohmann::json;

namespace shooting_test {

namespace {

constexpr engine::Vector2 STICK{270, 250};  // inside the stick's area, low on the screen

// A fresh run on level 1 in the variant, with the level registered under that name.
std::function<void(engine::World&)> Prepare(const json& level, StagePlay::Variant variant) {
    testing_support::GameLaunch::ResetRun();
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    engine::PlayerPrefs::SetInt("level", 1);
    // All three flags are written on each call, so nothing carries over from an earlier variant:
    // UniformArmy gives true, false, true, and Giant gives false, true, false.
    const bool army = variant != StagePlay::Variant::Giant;
    GameConfig::MARCHFIREVERSION = army;
    GameConfig::GIANTMARCHFIREVERSION = !army;
    GameConfig::UNIFORMARMY = variant == StagePlay::Variant::UniformArmy;
    // Captured by value below, so the callback does not depend on the caller's json staying alive.
    const std::string text = level.dump();
    return [text](engine::World& w) { testing_support::GameLaunch::RegisterLevel(w, "1", text); };
}

}  // namespace

json Boss(engine::Vector3 at, int health) {
    return {{"position", {at.x, at.y, at.z}}, {"health", health}, {"boss", true}};
}

json Minion(int health) {
    return {{"position", {-14, -4, 0}}, {"health", health}};
}

json ShootingLevel(const json& enemies) {
    std::ifstream in(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/1.json");
    // If the file cannot be opened the stream yields nothing and parse throws, so a wrong assets
    // path stops the test here.
    json level = json::parse(in);
    // Replaces the whole gameManager object, whereas the battle below keeps its other settings and
    // only changes its enemies.
    level["gameManager"] = {{"marchfireLevel", true}};
    level["marchfire"] = {{"ground", {{"center", {-12, -4.05, 12}}, {"width", 80}, {"depth", 70}}},
                          {"start", {START.x, START.y, START.z}}};
    level["battle"]["enemies"] = enemies;
    return level;
}

StagePlay::StagePlay(const json& level, Variant variant)
    : launch(Prepare(level, variant)), runner(launch.h.world) {
    // The callback captures this and whenDone is static, so the id is kept for the destructor to
    // remove it.
    doneWatch = GameManager::whenDone.Add([this] { doneAt = engine::Time::Now(); });
    runner.onFrame = [this] {
        if (everyFrame) everyFrame();
    };
}

StagePlay::~StagePlay() {
    GameManager::whenDone.Remove(doneWatch);
    // A test may end with the finger still down; the reset keeps that press out of the next one.
    if (engine::InputSystem* input = engine::InputSystem::Get()) input->Reset();
}

LevelRunResult StagePlay::Play(double maxSeconds) {
    return runner.PlayCurrentLevel(maxSeconds);
}

void StagePlay::PlayOn(double seconds) {
    // Measured in unscaled time, so the wait ends even if the game slows its own clock; SinceDone
    // counts game time instead.
    const double until = engine::Time::UnscaledTime() + seconds;
    launch.h.Until([&] {
        if (everyFrame) everyFrame();
        return engine::Time::UnscaledTime() >= until;
    });
}

double StagePlay::SinceDone() const {
    return doneAt < 0 ? -1 : engine::Time::Now() - doneAt;
}

GiantMarchfireLikeGameModeManager* StagePlay::GiantStage() const {
    return engine::FindObjectOfType<GiantMarchfireLikeGameModeManager>();
}

MarchfireLikeGameModeManager* StagePlay::ArmyStage() const {
    return engine::FindObjectOfType<MarchfireLikeGameModeManager>();
}

PersonGiant* StagePlay::Giant() const {
    return engine::FindObjectOfType<PersonGiant>();
}

bool StagePlay::StickShown() const {
    engine::GameObject* area = engine::GameObject::Find("JoystickArea");
    return area && area->ActiveInHierarchy();
}

void StagePlay::Press(float dx, float dy) {
    engine::InputSystem* input = engine::InputSystem::Get();
    if (!input) return;
    // The stick centres on the press: the push follows from the next frame on.
    if (!pressed) {
        input->PushPointer({engine::PointerEvent::Kind::Down, STICK, 0});
        pressed = true;
        return;
    }
    // The offset is from STICK and not from the last position, so repeated calls with the same
    // values hold one steady push.
    input->PushPointer({engine::PointerEvent::Kind::Move, STICK + engine::Vector2(dx, dy), 0});
}

void StagePlay::Release() {
    engine::InputSystem* input = engine::InputSystem::Get();
    // Without an earlier Press nothing is sent, so an Up never goes out without its Down.
    if (!input || !pressed) return;
    pressed = false;
    input->PushPointer({engine::PointerEvent::Kind::Up, STICK, 0});
}

}  // namespace shooting_test
