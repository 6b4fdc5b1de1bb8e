#pragma once

#include <vector>

#include "battle/enemy_controller.h"

// The boss: catches the people it touches and strikes them all down at the
// blow of its attack clip. Each caught person cost it a point of health, so a
// boss that falls before its blow takes the caught down with it.
class BossController : public EnemyController {
public:
    static constexpr const char* ATTACK_STATE = "bossattack";
    static constexpr const char* HIT_EVENT = "Hit";

    std::vector<Person*> peopleContacted;

    void Init(SendPerson callback, std::function<void()> recheck, std::function<void()> bubble) override;
    void DamagePlayer(Person& person) override;
    // The blow: every caught person who still stands falls.
    void Hit();

protected:
    void Update() override;
    bool IsAttacking() const override { return !peopleContacted.empty(); }
    void OnFall() override { StrikeCaught(); }

private:
    // True when anyone fell.
    bool StrikeCaught();
    bool hitHandlerAdded = false;
};
