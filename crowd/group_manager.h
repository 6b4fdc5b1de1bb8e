#pragma once

#include <functional>
#include <vector>

#include "crowd/color_types.h"
#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

class PathFollower;
class PersonPathFollower;
class InstancingGroup;

// One group of people sliding down the rope behind its front member. Moves its
// two markers and its members each physics step and reports once every member
// that ever joined has landed or been removed.
class GroupManager : public engine::Behaviour {
public:
    std::vector<Person*> peopleInGroup;
    PathFollower* spawnPoint = nullptr;  // where gate-added members appear
    PathFollower* detector = nullptr;    // carries the "Group" trigger, kept at the front member
    bool useRiggedMeshOnRope = false;
    std::function<void()> peopleProcessed;
    int processedPeople = 0;
    int totalPeople = 0;
    engine::Vector3 startPoint{0, 0, 0};
    float interval = 1;
    float bobSpeed = 50;
    ColorTypes myColor = ColorTypes::Blue;
    engine::Ref<InstancingGroup> swingRenderering;

    void Init(std::function<void()> allPeopleProcessedCallback);
    // Room in the member list for the whole pool (a gate may multiply a group up to it).
    void ReserveMembers();
    void AddPersonOnTop(Person* p);
    void AddNewPeople(const std::vector<Person*>& newPeople);
    void AddAtPoint(Person* p, bool fromStart, float delay);
    void AddPerson(Person* p, float delay) { AddAtPoint(p, false, delay); }
    // Removes up to count members from the front, taking only those still on the rope.
    void SubractPeople(int count);
    void SubtractPerson(PersonPathFollower* p);
    void ResetDetector();
    int GetCount() const { return static_cast<int>(peopleInGroup.size()); }
    // Members not yet dropped off at the path's end; those in the jump to their
    // landing slot are still members until they stand there.
    int OnRopeCount() const;
    void ColorEachPerson();
    void PersonReachedEnd(Person* p);
    bool IsMember(const Person* p) const;
    bool IsDone() const { return totalPeople > 0 && processedPeople >= totalPeople; }

    void AddOldPeople(const std::vector<Person*>& people);
    void SendPersonToStart(Person* p);
    void MovePoint(engine::Transform& obj, bool increase);
    void SetMyColor(ColorTypes c);
    ColorTypes GetColor() const { return myColor; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void RemoveMember(size_t index);
    void CountProcessed();
    void StopDrawing();
    bool processedReported = false;
    SendPerson reachedEnd;  // made once so joining allocates no new callback per person
};
