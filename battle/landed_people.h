#pragma once

#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

// The landed army: who stands on the landing area, the people-left counter the
// battle counts down, and the head-count bubble over the crowd.
class LandedPeople : public engine::Behaviour {
public:
    static engine::Ref<LandedPeople> Instance;

    engine::Ref<engine::GameObject> playerBubble;  // authored
    engine::Ref<engine::TextMesh> landedPeopleDisplay;
    int peopleLeft = 0;
    std::vector<Person*> people;  // pool records, which outlive every level
    std::vector<engine::Ref<engine::GameObject>> peopleGameObjects;  // kept in step with people
    // Landed people a boss holds for its blow: still standing and counted, but
    // their lives are spent, so no other contact may trade for them again.
    std::vector<const Person*> caught;
    bool bubbleActivated = false;

    void Init();
    void UpdateLandedPeopleDisplay(int count);
    void AddPersonToList(Person* p);
    // False when the person was not in the list (then nothing changes).
    bool RemovePersonFromList(Person* person);
    void RemoveDeadPerson(Person* deadPerson);
    void UseCounterTarget();
    int GetNumberOfPeopleLeft() const { return peopleLeft; }
    void DeactivateBubble();
    // A random number 1..count of people; 0 when the list is empty.
    int EnemyTarget() const;

    void Catch(const Person& person);
    bool IsCaught(const Person& person) const;

    // The landed record of an object, or null when that object is not landed.
    Person* FindPerson(const engine::GameObject& object) const;
    // Landed people whose object still exists and who are not dead.
    int LivingCount() const;
    bool IsAlive(size_t i) const;

protected:
    void Awake() override;
    void OnDestroy() override;
};
