/*
 * Gives level tests an outcome they control, a record of the game events and two progress
 * counters. RegisterPlainLevels registers levels whose scene builder adds a single TestOutcome
 * object. EventLog listens from construction to destruction, so it must exist before the first
 * event a test wants to see.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "frame/base_game_manager.h"
#include "frame/game_manager_controlled_object.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "tests/support/game_launch.h"

// A level component standing in for the battle: the test decides the outcome.
class TestOutcome : public GameManagerControlledObject {
public:
    int inits = 0, starts = 0;

protected:
    void Init() override { ++inits; }
    void GameStart() override {
        GameManagerControlledObject::GameStart();
        ++starts;
    }
};

// Records the five game events in the order they are raised.
class EventLog {
public:
    EventLog() {
        Hook(BaseGameManager::initialize, "initialize");
        Hook(BaseGameManager::gameStart, "gameStart");
        Hook(BaseGameManager::gameWon, "gameWon");
        Hook(BaseGameManager::gameLost, "gameLost");
        Hook(BaseGameManager::gameEnd, "gameEnd");
    }
    ~EventLog() {
        // The handlers hold a pointer to this log, so one left behind would write to a destroyed
        // list at the next event.
        for (auto& [event, id] : hooks) event->Remove(id);
    }
    std::vector<std::string> names;

private:
    void Hook(engine::Event<>& e, const char* name) {
        hooks.push_back({&e, e.Add([this, name] { names.push_back(name); })});
    }
    std::vector<std::pair<engine::Event<>*, engine::EventHandle>> hooks;
};

inline void RegisterPlainLevels(engine::World& world, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // The name goes into the JSON text without escaping, so it must not contain quotes or
        // backslashes.
        testing_support::GameLaunch::RegisterLevel(world, name, std::string(R"({"name": ")") + name + R"("})",
                                                   [](engine::Scene& s) {
                                                       s.CreateObject("Outcome").AddComponent<TestOutcome>();
                                                   });
    }
}

// -1 means there is no manager or data to ask, which keeps that case apart from a true count of 0.
inline int LevelsPlayed() {
    return QVManager::instance && QVManager::instance->dataManager ? QVManager::instance->dataManager->GetLevelPlayed()
                                                                    : -1;
}
inline int LevelsWon() {
    return QVManager::instance && QVManager::instance->dataManager ? QVManager::instance->dataManager->GetLevelWon() : -1;
}
