#pragma once

#include <functional>

#include "crowd/person.h"
#include "crowd/person_controller.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "render/color_scaling.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
class GameObject;
class Renderer;
class TextMesh;
struct Collision;
}  // namespace engine

// One enemy: chases a random landed person and trades a point of its health
// for the life of every living person it touches.
class EnemyController : public engine::Behaviour {
public:
    int health = 1;
    float moveSpeed = 2;
    bool isDead = false;
    engine::Ref<engine::Animator> anim;  // authored
    Person* player = nullptr;
    bool isBoss = false;
    engine::Ref<engine::Renderer> skin;  // authored
    engine::Ref<Splatter> splatter;      // authored, may be empty
    SendPerson deathCallback;
    bool gameStarted = false;
    bool fighting = false;  // set by the roster when the fight starts
    bool cpiTesting = false;
    std::function<void()> recheckCallback;
    std::function<void()> updateEnemyBubble;
    bool useCharacterController = false;
    Person pseudoPerson;
    ColorScaling colorScaling{0};  // the pseudo record's brightness
    PersonAnimation currentAnim = PersonAnimation::Idle;
    engine::Ref<engine::TextMesh> localHealthBubble;  // authored, bosses
    engine::Vector3 staticTarget{-3, -14.7f, 14};
    engine::Vector3 targetOnSphere{0, 0, 0};
    float combatRadius = 5;

    virtual void Init(SendPerson callback, std::function<void()> recheck, std::function<void()> bubble);
    virtual void DamagePlayer(Person& person);
    virtual void GetDamaged();

    // One frame of the chase.
    void MoveToPlayer();
    // A physical contact with another object (a person or a bullet).
    void Collide(engine::GameObject& other);
    void SetAnimations(PersonAnimation p);
    void EnableModelAnimations();
    void AddCharacterController();
    void UpdateBossBubble();

    // The person as a fallen fighter: out of the army, dead, and put up for revival.
    static void KillLandedPerson(Person& person);

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    // An attacking enemy stands and strikes instead of chasing.
    virtual bool IsAttacking() const { return false; }
    // Runs once when the enemy's health runs out, before the roster hears of its death.
    virtual void OnFall() {}
    void PlayState(const char* state);
    void CheckHealth();

private:
    void RemoveBullet(engine::GameObject& bullet);
    engine::Ref<engine::GameObject> playerObject;  // the chased person's object, read only while it exists
    engine::CharacterController* characterController = nullptr;
};
