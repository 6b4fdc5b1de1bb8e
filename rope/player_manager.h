#pragma once

#include <vector>

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "frame/game_manager_controlled_object.h"
#include "rope/my_input_manager.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine
class DiamondSaver;
class EventCaller;
class GameStateManager;
class GroupManager;
class IntervalTimer;
class ObjectManager;
class ObjectToMousePosition;
class PeopleNumberDisplayWhenDrawing;
class PeopleOnPlatformManager;
class RopeEnd;
class RopeManager;
class RopeTenser;

// Runs the rope phase: feeds the finger to the rope end, keeps the tension and the tint up to
// date, turns the attached rope into the people's path, sends the ledge's people down one group
// each, and ends the phase once the ledge is empty and every counted group has landed.
class PlayerManager : public GameManagerControlledObject {
public:
    bool ropeDone = false;
    ObjectToMousePosition* objectToMousePosition = nullptr;
    RopeEnd* playerRopeEnd = nullptr;
    engine::Template group;
    int onOffPegLayerMask = 0;
    PeopleOnPlatformManager* peopleOnPlatformManager = nullptr;
    engine::Animator* tapAnim = nullptr;
    bool isAtEndPoint = false;
    engine::GameObject* handObject = nullptr;
    engine::GameObject* ring = nullptr;
    engine::Transform* handPosition = nullptr;
    engine::Transform* ringPosition = nullptr;
    engine::Transform* canvas = nullptr;
    engine::Transform* initialHandPosition = nullptr;
    engine::Transform* initialRingPosition = nullptr;

    virtual void Setup();
    void SpawnNewPerson();
    void SendNewGroup();
    void RopeConnectedToPole();
    void RopeDone();
    void AllProcessed();
    void Collect();
    // The level's diamonds: the rope's pickups and what the level's tower
    // floors paid, which `towerDiamonds` reads.
    int GetCollectedDiamonds() const;
    // Set by the level's manager, which knows the tower; the rope phase does not.
    std::function<int()> towerDiamonds;

    bool IsInitialized() const { return playerInitialized; }
    int NumberOfGroupsSent() const { return numberOfGroupsSent; }
    int NumberOfGroupsLanded() const { return numberOfGroupsLanded; }
    GroupManager* CurrentGroup() const { return currentGroup; }
    MyInputManager* InputManager() const { return myInputManager; }
    RopeManager* GetRopeManager() const { return ropeManager; }

protected:
    void Update() override;
    void FixedUpdate() override;
    void GameEnd() override;

private:
    bool Active() const { return gameStarted && !gameEnded && playerInitialized; }
    void DrawingStep();
    void LaunchingStep();
    void CheckRopePhaseDone();
    void PlayHint(const char* state);
    void PrepareGroups(int count);
    GroupManager* NextGroup();

    RopeTenser* ropeTenser = nullptr;
    int numberOfGroupsSent = 0;
    int numberOfGroupsLanded = 0;
    bool groupSent = false;
    bool ropeDrawn = false;
    GroupManager* currentGroup = nullptr;
    // Groups made when the level starts, switched off until their jump, in the order sent.
    std::vector<engine::Ref<engine::GameObject>> preparedGroups;
    size_t nextPreparedGroup = 0;
    IntervalTimer* timer = nullptr;
    engine::Ref<ObjectManager> objectManager;
    EventCaller* eventCaller = nullptr;
    RopeManager* ropeManager = nullptr;
    MyInputManager* myInputManager = nullptr;
    // The rope end's position at the previous held step: a held finger that leaves the end where
    // it was (still, or blocked at the limit) gets the lighter reel.
    engine::Vector3 tempPostition{0, 0, 0};
    bool spawnAllPeople = false;
    bool playerInitialized = false;
    DiamondSaver* diamondSaver = nullptr;
    GameStateManager* gameStateManager = nullptr;
    int diamonds = 0;
    PeopleNumberDisplayWhenDrawing* peopleNumberDisplayWhenDrawing = nullptr;
};
