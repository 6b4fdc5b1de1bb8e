#pragma once

#include "crowd/person.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Spline;
class SplineFollower;
}  // namespace engine
class Tower;

// Runs one person up the tower's path until it reaches the door of the floor being filled.
class PersonTowerFollower : public engine::Behaviour {
public:
    engine::Ref<engine::SplineFollower> splineFollower;
    Person* person = nullptr;
    bool disabled = false;
    bool added = false;
    float speedUp = 0;
    float speedUpAmount = 0.4f;
    engine::Ref<Tower> tower;

    void Init(engine::Spline* spline, Person* p, Tower* t);
    void ActivateSpline(engine::Spline* spline);
    void Move(float distance);
    void Reset();

protected:
    void Awake() override;

private:
    void EnsureFollower();
};
