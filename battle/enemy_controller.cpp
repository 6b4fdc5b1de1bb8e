/*
 * Runs one enemy's chase, contacts and death. Init stores the callbacks and sets gameStarted,
 * without which MoveToPlayer does nothing. Trigger and collision events meet in Collide, which
 * takes a health point, settles the person or bullet, and lets CheckHealth decide on death before
 * asking for a recheck. Derived enemies change the outcome through DamagePlayer, IsAttacking and
 * OnFall.
 */
#include "battle/enemy_controller.h"
#include "render/splatter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/bullet.h"
#include "battle/excess_manager.h"
#include "battle/landed_people.h"
#include "crowd/path_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "frame/game_config.h"

void EnemyController::Init(SendPerson callback, std::function<void()> recheck, std::function<void()> bubble) {
    deathCallback = std::move(callback);
    recheckCallback = std::move(recheck);
    updateEnemyBubble = std::move(bubble);
    gameStarted = true;
    // Whole seconds of lead so that neighbours do not move in step.
    if (anim) anim->Update(static_cast<float>(engine::Random::Range(1, 4)));
    cpiTesting = GameConfig::CPITESTING;

    const bool sides = GameConfig::SETPLAYERPOSITIONSIDESORIGIN;
    staticTarget.x = sides ? -PathManager::landPosition.x : PathManager::landPosition.x;
    const float z = engine::Random::Range(-1.0f, 1.0f);
    const float a = engine::Random::Range(0.0f, 2 * engine::Mathf::PI);
    // Together z, a and r give a point on the unit sphere: z 0.6 gives r 0.8, and 0.36 + 0.64 is
    // 1. The max keeps rounding from passing a negative number to the root.
    const float r = std::sqrt(std::max(0.0f, 1 - z * z));
    const engine::Vector3 s{r * std::cos(a), r * std::sin(a), z};
    const float xf = sides ? std::clamp(s.x, -1.0f, 0.0f) : std::clamp(s.x, 0.0f, 1.0f);
    // The clamps hold x to one side of staticTarget and z ahead of it: at the default radius of 5,
    // z ends 1 to 4 units further on.
    targetOnSphere = staticTarget + engine::Vector3{xf, s.y, std::clamp(s.z, 0.2f, 0.8f)} * combatRadius;

    if (isBoss) {
        PlayState("playeridle");
        if (GameConfig::MARCHFIREVERSION && localHealthBubble) {
            if (engine::Transform* parent = localHealthBubble->transform().GetParent())
                parent->gameObject().SetActive(true);
            UpdateBossBubble();
        }
    } else if (anim) {
        // Minions are drawn by instancing unless the roster turns their models back on.
        anim->SetEnabled(false);
    }
}

void EnemyController::PlayState(const char* state) {
    if (!anim || !anim->controller) return;
    // MoveToPlayer asks for the boss's run on every call, so a request for the state already
    // playing is dropped here.
    if (anim->CurrentState() == state) return;
    anim->Play(state);
}

void EnemyController::SetAnimations(PersonAnimation p) {
    // Noted even when there is no animator to play it.
    currentAnim = p;
    PlayState(PersonController::AnimationStateName(p));
}

void EnemyController::EnableModelAnimations() {
    // Undoes the switch-off that Init gives minions.
    if (anim) anim->SetEnabled(true);
    if (skin) {
        skin->SetEnabled(true);
        skin->gameObject().SetActive(true);
    }
}

void EnemyController::AddCharacterController() {
    // A repeated call reuses the controller added the first time.
    if (!characterController) characterController = &gameObject().AddComponent<engine::CharacterController>();
    characterController->center = {0, 1.54f, 0};
    useCharacterController = true;
}

void EnemyController::UpdateBossBubble() {
    if (localHealthBubble) localHealthBubble->text = std::to_string(health);
}

void EnemyController::MoveToPlayer() {
    if (!gameStarted || isDead) return;
    LandedPeople* landed = LandedPeople::Instance.Get();
    // A living target is kept from frame to frame; a new one is picked only when the person or its
    // object is gone, or the person is dead.
    const bool targetGone = !player || !playerObject || (player->controller && player->controller->isDead);
    if (targetGone && landed && !landed->people.empty()) {
        // EnemyTarget counts from one, so 1 picks index 0. It must not give 0 here, which would
        // become a huge unsigned index. The same index reads both lists, so their order has to
        // match.
        const size_t pick = static_cast<size_t>(landed->EnemyTarget() - 1);
        player = landed->people[pick];
        playerObject = landed->peopleGameObjects[pick];
    }
    if (!player || !playerObject || IsAttacking()) return;
    if (isBoss) PlayState("playerrun");

    engine::Transform& t = transform();
    const engine::Vector3 here = t.GetPosition();
    const engine::Vector3 goal = playerObject->transform().GetPosition();
    if (useCharacterController && characterController) {
        engine::Vector3 v{goal.x - here.x, 0, goal.z - here.z};
        // The step grows with distance up to moveSpeed: at speed 2, a person 25 units away gives a
        // step of 1, and from 50 units on the step stays at 2.
        v *= moveSpeed / 50;
        if (glm::length(v) > moveSpeed) v = glm::normalize(v) * moveSpeed;
        characterController->Move(v);
    } else {
        // This path follows the goal's height too, while the controller path above asks for flat
        // movement only.
        t.SetPosition(engine::MoveTowards(here, goal, moveSpeed * engine::Time::DeltaTime()));
    }
    engine::Vector3 look = goal - t.GetPosition();
    look.y = 0;
    // Standing right above or below the goal leaves no flat direction to face, so the old facing
    // stays.
    if (glm::length(look) > 1e-4f) t.LookAt(t.GetPosition() + look);
}

void EnemyController::OnTriggerEnter(engine::Collider& other) {
    Collide(other.gameObject());
}

void EnemyController::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Collide(*collision.gameObject);
}

void EnemyController::Collide(engine::GameObject& other) {
    // Before the fight a touch trades nothing: the battle cannot be decided
    // while people are still coming down the rope.
    if (isDead || !fighting) return;
    if (other.CompareTag(GameConfig::PERSONTAG)) {
        LandedPeople* landed = LandedPeople::Instance.Get();
        Person* person = landed ? landed->FindPerson(other) : nullptr;
        // Only a living member of the landed army fights; a fallen or unlanded person
        // is ignored, and so is one a boss has caught: its life is already traded.
        if (!person || (person->controller && person->controller->isDead) || landed->IsCaught(*person))
            return;
        GetDamaged();
        // The person is settled before CheckHealth: a boss losing its last point must already have
        // noted this one, so that its fall takes them along.
        DamagePlayer(*person);
        CheckHealth();
        if (recheckCallback) recheckCallback();
    } else if (other.CompareTag(Bullet::TAG)) {
        // A bullet that already hit in this step is spent: it costs one enemy one point.
        Bullet* bullet = other.GetComponent<Bullet>();
        if (bullet && !bullet->shooting) return;
        GetDamaged();
        RemoveBullet(other);
        CheckHealth();
        if (recheckCallback) recheckCallback();
    }
}

void EnemyController::GetDamaged() {
    --health;
    if (updateEnemyBubble) updateEnemyBubble();
    if (isBoss && GameConfig::MARCHFIREVERSION) UpdateBossBubble();
}

void EnemyController::KillLandedPerson(Person& person) {
    if (LandedPeople::Instance) LandedPeople::Instance->RemoveDeadPerson(&person);
    if (person.controller) person.controller->Dead();
    // Put up for revival last: it may land the person again at once.
    if (ExcessManager::Instance) ExcessManager::Instance->AddToExcess(&person);
}

void EnemyController::DamagePlayer(Person& person) {
    KillLandedPerson(person);
}

void EnemyController::RemoveBullet(engine::GameObject& bullet) {
    // HitEnemy runs the gun's callback, so the bullet is reset, and under continuous fire sent off
    // again, before this returns.
    if (Bullet* b = bullet.GetComponent<Bullet>()) b->HitEnemy();
}

void EnemyController::CheckHealth() {
    if (health > 0 || isDead) return;
    // Set before the callbacks run, so the death is handled once even if they lead back here.
    isDead = true;
    if (isBoss) {
        if (anim) {
            // The body stays behind to play its fall while the boss object goes.
            anim->transform().SetParent(nullptr, true);
            anim->SetEnabled(true);
            PlayState("playerdeath");
        }
    } else {
        if (splatter) splatter->Create();
        if (skin) skin->SetEnabled(false);
    }
    OnFall();
    // The callback gets a pointer into this enemy, good only while the enemy exists.
    if (deathCallback) deathCallback(&pseudoPerson);
}
