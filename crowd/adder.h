#pragma once

#include <vector>

#include "crowd/effector.h"
#include "crowd/person.h"

// Adds a fixed number of people to every group that passes.
class Adder : public Effector {
public:
    void Init() override;
    void GroupInit(engine::Collider& col) override;
    void EffectAsGroup(engine::Collider& col) override;

    // Takes up to `increase` people from the pool and raises the head count.
    // Fills `out` (cleared first) with the people actually taken, in pool order.
    static void AddPeople(int increase, std::vector<Person*>& out);
    static std::vector<Person*> AddPeople(int increase);
};
