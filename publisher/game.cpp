/*
 * Drives the game through its states: SetState records the new state, tells the listeners, then
 * reports to the hub and swaps the menus. Entering Home also replaces the current map with a fresh
 * one. Win and Lose count only while playing, so a round ends once. Hub, save data, resources and
 * menus are each optional and skipped when missing.
 */
#include "publisher/game.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "publisher/data_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/resources_manager.h"
#include "publisher/template_markers.h"
#include "publisher/template_menus.h"

void Game::Awake() {
    QVBehaviour::Awake();
    GAME = this;
}

void Game::Start() {
    // The state starts as None, so this counts as a change and the Home entry steps run.
    SetState(States::Home);
}

void Game::SetState(States value) {
    // Setting the current state again does nothing, so re-entering Home to get a new map needs
    // another state in between or a direct Reset.
    if (value == _state) return;
    _state = value;
    // Listeners run after the state is stored but before the menus and the map change.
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
            if (RESOURCESMANAGER) RESOURCESMANAGER->ForgetLastMap();
            if (hub) hub->OnGameFinished(true, 0);
            // The level moves on only after the win is reported, so code reading it during the
            // report still sees the level just won: 5 is reported, then 6 is stored.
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
    if (Map* current = map.Get()) engine::Destroy(&current->gameObject());
    // Cleared at once, so that map is empty and not the old one when no template can be loaded.
    map = nullptr;
    ResourcesManager* resources = RESOURCESMANAGER.Get();
    if (!resources) return;
    // The new map becomes a child of this object. A template without a Map at its root is still
    // instantiated, but map stays empty, so the next Reset will not destroy it.
    if (std::shared_ptr<engine::Template> tmpl = resources->GetMap()) {
        engine::GameObject& root = engine::Instantiate(*tmpl, &transform());
        map = root.GetComponent<Map>();
        if (!map) engine::Log::Warning("[Game] the map template " + tmpl->name + " has no Map at its root");
    }
    // Comes after the new map is made, so assets it shares with the old one are already in use
    // again.
    resources->UnloadUnusedAssets();
}

void Game::HideAllMenus() {
    for (auto* menu : {&menuHome, &menuGame, &menuLose, &menuWin}) {
        if (AMenu* m = menu->Get()) m->Hide();
    }
}

void Game::Display(const engine::Ref<AMenu>& menu) {
    if (AMenu* m = menu.Get()) m->Display();
}
