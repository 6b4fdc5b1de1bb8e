#pragma once

#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class GameObject;
class Spline;
}  // namespace engine
class InstancingManager;
class IntervalTimer;
class PersonTowerFollower;
class ShopOptionSetter;
class TowerPart;
class TressureChest;

// The last phase of a won battle: the survivors run up the tower's path and
// fill its floors bottom up; the end wins the level with the number of people
// who reached the tower.
class Tower : public engine::Behaviour {
public:
    static constexpr float RUN_SPEED = 60;  // path units per second at the start of the run

    bool isFullyFilled = false;
    int totalLevels = 10;
    int currentTowerPartNumber = 0;
    bool gameOver = false;
    std::vector<engine::Ref<TowerPart>>
        towerParts;               // authored: ordinary floors bottom up, then the top floor
    std::vector<int> healthList;  // authored: one per ordinary floor
    std::vector<Person*> idlePeople;
    std::vector<Person*> runningPeople;
    std::vector<engine::Ref<PersonTowerFollower>> runningTowerPeople;
    bool towerRevealed = false;
    bool useRiggedMeshOnLand = false;
    bool isAwake = false;
    engine::Ref<InstancingManager> instancingManager;
    int currentPersonNumber = 0;
    int totalNumberOfPeople = 0;
    engine::Ref<engine::Spline> splineComputer;  // authored
    engine::Ref<TressureChest> tressureChest;    // authored
    engine::Ref<engine::GameObject> cam;
    // With the item shop: the floors take the selected skin's colour a second after Init.
    engine::Ref<ShopOptionSetter> shopOptionSetter;
    engine::Ref<IntervalTimer> intervalTimer;
    static constexpr float FLOOR_COLOURING_DELAY = 1;
    int collectedDiamonds = 0;
    // Raised once when the tower phase ends, with the number of people who reached the tower.
    engine::Event<int> phaseEnded;

    virtual void Init();
    void BeginTowerSection();
    void PersonReachedDoor(Person* person);
    // The person leaves the path and steps onto the floor being filled.
    void GoInAtDoor(Person& person);
    int GetCollectedDiamonds() const { return collectedDiamonds; }
    float GetCurrentTowerPartDoorHeight() const;
    engine::Vector3 GetRandomPositionFromTowerPart() const;
    // Adds a person touching the tower; false when it is not taken.
    bool TryJoin(engine::GameObject& other);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    void OnDestroy() override;

private:
    TowerPart* CurrentPart() const;
    void MoveCameraToCurrentPart();
    void FullyFilled();
    void ColourFloors();
    void EndPhase();
    bool ended = false;
};
