/*
 * Announces the end of the rope phase through whenDone and moves between scenes by build order.
 * The first instance to wake keeps Instance and later ones destroy themselves.
 */
#include "frame/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

engine::Ref<GameManager> GameManager::Instance;
engine::Event<> GameManager::whenDone;

void GameManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void GameManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) {
        if (engine::Scene* active = engine::SceneManager::GetActiveScene())
            engine::SceneManager::LoadScene(active->BuildIndex());
    }
}

void GameManager::IsDone(bool val) {
    done = val;
    // The event fires on every call with true, even if done was already set; a call with false
    // only clears the flag.
    if (val) whenDone.Invoke();
}

void GameManager::NextLevel() {
    engine::Log::Info("Level End");
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    int index = active ? active->BuildIndex() : 0;
    int count = engine::SceneManager::SceneCountInBuildSettings();
    // Wraps to scene 0 after the last one. With 3 scenes, index 1 leads to 2 and index 2 leads to
    // 0, as does a negative index.
    engine::SceneManager::LoadScene(index >= 0 && index < count - 1 ? index + 1 : 0);
}

void GameManager::RestartLevel() {
    if (engine::Scene* active = engine::SceneManager::GetActiveScene())
        engine::SceneManager::LoadScene(active->Name());
}

void GameManager::DelayedNextLevel() { StartCoroutine(Delayed(true)); }
void GameManager::DelayedRestartLevel() { StartCoroutine(Delayed(false)); }

engine::Coroutine GameManager::Delayed(bool next) {
    co_await engine::WaitForSecondsRealtime{2};
    if (next) {
        NextLevel();
    } else {
        RestartLevel();
    }
}
