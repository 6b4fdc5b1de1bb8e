#pragma once

#include <memory>
#include <vector>

#include "crowd/person.h"
#include "engine/core/math.h"
#include "frame/base_game_manager.h"
#include "tests/support/harness.h"

namespace engine {
class GameObject;
}
class BattleManager;
class BossController;
class DiamondSaver;
class EnemyController;
class EnemyManagement;
class LandedPeople;
class PersonCounter;
class Tower;

// The level's manager with the outcome written down instead of shown.
class RecordingGameManager : public BaseGameManager {
public:
    int wins = 0, losses = 0;
    float score = 0;
    void GameWin(float s) override;
    void GameLost(float s) override;
};

// A landing area, a battle director, an enemy roster and (optionally) a tower,
// with people made by hand in place of the rope phase. Land() hands them to the
// landing area as the rope would; Fight() ends the rope phase.
class BattleFixture {
public:
    static constexpr engine::Vector3 LAND{-3, 0, 0};

    BattleFixture();
    ~BattleFixture();

    testing_support::Harness h;
    RecordingGameManager* manager = nullptr;
    PersonCounter* counter = nullptr;
    BattleManager* battle = nullptr;
    EnemyManagement* roster = nullptr;
    DiamondSaver* wallet = nullptr;
    Tower* tower = nullptr;
    std::vector<engine::GameObject*> enemies;
    std::vector<std::unique_ptr<Person>> people;

    EnemyController& AddMinion(int health);
    BossController& AddBoss(int health, engine::Vector3 at);
    // A tower beyond the enemies: floors of the given health, a straight path up.
    Tower& AddTower(int floors, int floorHealth);
    Person& MakePerson();

    // Initialises the level (as its manager does) and lands count people;
    // the logical head count is headCount (count when 0).
    void Start(int count, int headCount = 0);
    void Land(Person& p);
    void Fight();

    bool Decided() const { return manager->wins + manager->losses > 0; }
    LandedPeople& Landed() const;
};
