#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

// The crowd's logical head count (may exceed the pool) beside the people actually present.
class PersonCounter : public engine::Behaviour {
public:
    static engine::Ref<PersonCounter> Instance;

    int targetPeopleCount = 0;
    int currentPeopleCount = 0;

    void Init() {}
    void AddPeopleOnRope(int count);
    void RemovePeopleFromRope(int count);
    int GetTargetPeopleCount() const { return targetPeopleCount; }
    bool IsCurrentAndTargetDifferent() const { return currentPeopleCount < targetPeopleCount; }
    // Used by the revival of fallen people; deliberately not clamped to the pool.
    void AddToCurrentPeopleCount() { ++currentPeopleCount; }

protected:
    void Awake() override;

private:
    void Clamp();
};
