#pragma once

#include <vector>

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

// Revives fallen people while the crowd's logical head count exceeds the people
// actually present, so a crowd bigger than the pool fights at its full size.
class ExcessManager : public engine::Behaviour {
public:
    static engine::Ref<ExcessManager> Instance;

    std::vector<Person*> excess;  // fallen people awaiting revival, oldest first
    bool isFighting = false;
    bool isRunningToTower = false;

    void AddToExcess(Person* p);
    void NowFighting() { isFighting = true; }
    void NowRunningToTower() {
        isFighting = false;
        isRunningToTower = true;
    }
    void UseExcess();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void FellFromRope(Person* p);
};
