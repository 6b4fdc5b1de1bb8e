#pragma once

#include <vector>

#include "battle/enemy_controller.h"

// The boss: gathers the people it touches and strikes them all down at the
// blow of its attack clip.
class BossController : public EnemyController {
public:
    static constexpr const char* ATTACK_STATE = "bossattack";
    static constexpr const char* HIT_EVENT = "Hit";

    std::vector<Person*> peopleContacted;

    void Init(SendPerson callback, std::function<void()> recheck, std::function<void()> bubble) override;
    void DamagePlayer(Person& person) override;
    // The blow: every gathered person who still stands falls.
    void Hit();

protected:
    void Update() override;
    bool CountsContact(const Person& person) const override;
    bool IsAttacking() const override { return !peopleContacted.empty(); }

private:
    bool hitHandlerAdded = false;
};
