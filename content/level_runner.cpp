/*
 * Steps the world frame by frame through one level and reports how it went. PlayCurrentLevel
 * listens to the game's events, steps until play begins, starts the level's recorded input and
 * steps until a win, a loss or the time limit. It then clears the input and removes its listeners.
 * GoToNextLevel and RetryLevel are for use after it returns, according to the outcome.
 */
#include "content/level_runner.h"

#include "battle/landing_manager.h"
#include "battle/tower.h"
#include "content/level_file.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/input/screen.h"
#include "engine/storage/player_prefs.h"
#include "frame/base_game_manager.h"
#include "frame/game_controller.h"
#include "frame/game_manager.h"
#include "frame/my_scene_manager.h"
#include "frame/strings.h"
#include "meta/boost_manager.h"

// The condition is tested before the clock and before any frame, so one that already holds returns
// true without stepping. The limit counts unscaled time, so it still runs out while the game is
// slowed or paused.
bool LevelRunner::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const double start = engine::Time::UnscaledTime();
    while (!done()) {
        if (engine::Time::UnscaledTime() - start > maxSeconds) return false;
        world.StepFrame(frameTime);
        if (onFrame) onFrame();
    }
    return true;
}

// Press and release go into separate frames, so the game sees the finger down for one frame before
// it lifts.
void LevelRunner::Tap(float x, float y) {
    engine::InputSystem* input = engine::InputSystem::Get();
    if (!input) return;
    input->PushPointer({engine::PointerEvent::Kind::Down, {x, y}, 0});
    world.StepFrame(frameTime);
    input->PushPointer({engine::PointerEvent::Kind::Up, {x, y}, 0});
    world.StepFrame(frameTime);
}

LevelRunResult LevelRunner::PlayCurrentLevel(double maxSeconds) {
    LevelRunResult result;
    result.level = engine::PlayerPrefs::GetInt(Strings::LEVEL);
    bool started = false, won = false, lost = false;
    // These callbacks capture locals by reference, so each must be removed before the function
    // returns. An early return added in between would leave the events calling into dead
    // variables.
    auto s = BaseGameManager::gameStart.Add([&] {
        started = true;
        // From the fourth level on a boost prompt opens as play begins; the
        // runner plays the level as it is built and declines at once.
        if (auto* boosts = engine::FindObjectOfType<BoostManager>(); boosts && boosts->IsPromptOpen())
            boosts->ContinueGame();
    });
    auto w = BaseGameManager::gameWon.Add([&] { won = true; });
    auto l = BaseGameManager::gameLost.Add([&] { lost = true; });
    // Read the crowd's numbers when the level ends, before its scene can go.
    auto d = GameManager::whenDone.Add([&] {
        if (LandingManager::Instance) result.landed = LandingManager::Instance->LandedCount();
    });
    // Without a tower in the scene the count stays at 0, as the landed count does without a
    // landing manager.
    auto e = BaseGameManager::gameEnd.Add([&] {
        if (auto* tower = engine::FindObjectOfType<Tower>()) result.towerCount = tower->totalNumberOfPeople;
    });

    // Until play begins; the first level waits for a press on its start screen.
    const double waitStart = engine::Time::UnscaledTime();
    // Waits at most 30 unscaled seconds. The press detector is looked up on each pass because it
    // may appear only after some frames; it covers the whole screen, so a tap at the centre hits
    // it.
    while (!started && engine::Time::UnscaledTime() - waitStart < 30) {
        engine::GameObject* press = engine::GameObject::Find("PlayButtonPressDetector");
        if (press) {
            Tap(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
        } else {
            world.StepFrame(frameTime);
            if (onFrame) onFrame();
        }
    }
    result.started = started;
    if (engine::Scene* active = engine::SceneManager::GetActiveScene()) result.scene = active->Name();

    if (started) {
        // With skipSolution set the file is not read at all. Otherwise it is loaded again here,
        // because the track lives in the raw JSON.
        if (auto level = skipSolution ? std::nullopt : LoadLevelFile(result.scene);
            level && level->raw.contains("solution")) {
            if (engine::InputSystem* input = engine::InputSystem::Get())
                input->PlayTrack(
                    engine::InputTrack::FromJson(level->raw["solution"], "levels/" + result.scene + ".json"),
                    engine::TrackClock::Scaled);
        }
        // Measured in scaled game time, unlike the limit in StepUntil. When time runs out, won and
        // lost both stay false and this holds the time played so far.
        const double playStart = engine::Time::Now();
        StepUntil([&] { return won || lost; }, maxSeconds);
        result.seconds = engine::Time::Now() - playStart;
    }
    // Done even when play never began, so that no track or held finger carries over into the next
    // level.
    if (engine::InputSystem* input = engine::InputSystem::Get()) {
        input->StopTrack();
        input->Reset();
    }
    result.won = won;
    result.lost = lost;
    result.diamonds = engine::PlayerPrefs::GetInt(Strings::DIAMONDS);
    BaseGameManager::gameStart.Remove(s);
    BaseGameManager::gameWon.Remove(w);
    BaseGameManager::gameLost.Remove(l);
    BaseGameManager::gameEnd.Remove(e);
    GameManager::whenDone.Remove(d);
    return result;
}

void LevelRunner::GoToNextLevel() {
    // Let the level-complete panel finish, as a player waits for the next button.
    StepUntil([] { return false; }, 1.0);
    if (MySceneManager::Instance) MySceneManager::Instance->NextScene();
}

// The condition is never true, so this waits the full half second and ignores the false that
// StepUntil returns.
void LevelRunner::RetryLevel() {
    StepUntil([] { return false; }, 0.5);
    if (MySceneManager::Instance) MySceneManager::Instance->RestartGame();
}
