#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Renderer;
class ParticleSystem;
class GameObject;
class CharacterController;
}  // namespace engine
class BulletShooter;
class PersonPathFollower;
class Splatter;

enum class PersonAnimation { Swing = 0, Run = 1, Win = 2, Idle = 3 };

// One rank's model of a person.
struct AnimatedMesh {
    engine::Animator* anim = nullptr;
    engine::Renderer* mesh = nullptr;
};

// A pooled person's look and behaviour off the rope: animation state, rank
// model, moves toward an enemy, a target or the tower, and its death.
class PersonController : public engine::Behaviour {
public:
    float startMoveSpeed = 5;
    float moveSpeed = 5;
    bool isDead = false;
    engine::ParticleSystem* vfx = nullptr;
    Splatter* splatter = nullptr;  // may be empty
    engine::GameObject* enemy = nullptr;
    // The enemy this person runs at in the fight, held weakly: a fallen one reads as none.
    engine::Ref<engine::GameObject> fightTarget;
    PersonPathFollower* ppf = nullptr;
    engine::ParticleSystem* sparklePS = nullptr;
    bool useRiggedMesh = false;
    int rank = 1;
    std::vector<AnimatedMesh> animatedMeshes;
    engine::Animator* anim = nullptr;
    engine::Renderer* mesh = nullptr;
    bool useCharacterController = false;
    PersonAnimation currentAnim = PersonAnimation::Idle;
    engine::GameObject* tower = nullptr;
    bool movedToTower = false;
    BulletShooter* bulletShooter = nullptr;  // authored: the person's gun in the shooting stage
    engine::Vector3 vfxLocalPosition{0, 0, 0};
    engine::Vector3 staticTarget{-3, -14.7f, 14};
    engine::Vector3 targetOnSphere{0, 0, 0};
    float combatRadius = 5;
    // The shooting stage's army keeps its ranks: the person's place relative to the
    // point the army is sent to.
    engine::Vector3 formationOffset{0, 0, 0};

    void Init();
    void SetAnimations(PersonAnimation p);
    void CanShowAnimations(bool canShow);
    void IncreaseRank();
    void Dead();
    void UnDead() { isDead = false; }
    void PaintSplatter();
    void MoveToTarget(engine::GameObject& target);
    // One step toward the person's own place around `anchor`, at its own height.
    void MoveInFormation(const engine::Vector3& anchor);
    void MoveToTower();
    void RotateTransform(const engine::Quaternion& rot);
    void AddCharacterController();
    void RemoveCharacterController() { useCharacterController = false; }
    BulletShooter* GetBulletShooter() const { return bulletShooter; }
    void TranslateMove(const engine::Vector3& target);
    void TranslateMove(engine::GameObject& target);
    void CharacterControllerConstantSpeedMove();
    void Reset();

    static const char* AnimationStateName(PersonAnimation p);

    void Awake() override;

private:
    static engine::GameObject* FindTower();
    void MoveToObject(engine::GameObject& target);
    void MoveToPoint(const engine::Vector3& goal);
    engine::CharacterController* characterController = nullptr;
};
