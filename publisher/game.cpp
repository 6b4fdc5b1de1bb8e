#include "publisher/game.h"

#include "engine/core/world.h"
#include "publisher/data_manager.h"
#include "publisher/qv_manager.h"

void Game::Awake() {
    QVBehaviour::Awake();
    GAME = this;
}

void Game::Start() {
    SetState(States::Home);
}

void Game::SetState(States value) {
    if (value == _state) return;
    _state = value;
    onStateChange.Invoke(value);
    QVManager* hub = QVManager::instance.Get();
    switch (value) {
        case States::Home:
            HideAllMenus();
            Display(menuHome);
            Reset();
            break;
        case States::Playing:
            if (hub) hub->OnGameStarted(DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL);
            HideAllMenus();
            Display(menuGame);
            break;
        case States::Lose:
            if (hub) hub->OnGameFinished(false, 0);
            HideAllMenus();
            Display(menuLose);
            break;
        case States::Win:
            if (hub) hub->OnGameFinished(true, 0);
            if (DATAMANAGER) DATAMANAGER->NextLevel();
            HideAllMenus();
            Display(menuWin);
            break;
        case States::None:
            break;
    }
}

void Game::Win() {
    if (_state == States::Playing) SetState(States::Win);
}

void Game::Lose() {
    if (_state == States::Playing) SetState(States::Lose);
}

void Game::Reset() {
    // The next map comes from the template's resources manager where one is placed.
    if (engine::GameObject* current = map.Get()) engine::Destroy(current);
    map = nullptr;
}

void Game::HideAllMenus() {
    for (auto* menu : {&menuHome, &menuGame, &menuLose, &menuWin}) {
        if (engine::GameObject* go = menu->Get()) go->SetActive(false);
    }
}

void Game::Display(const engine::Ref<engine::GameObject>& menu) {
    if (engine::GameObject* go = menu.Get()) go->SetActive(true);
}
