#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class GameObject;
class Material;
class Renderer;
class TextMesh;
class Transform;
}  // namespace engine
class DiamondSaver;

// One floor of the tower: filled by the people who enter it, then pays its diamonds.
class TowerPart : public engine::Behaviour {
public:
    static constexpr const char* OFFSET_PROPERTY = "_Offset";

    engine::Ref<engine::TextMesh> diamondCountText;          // authored
    engine::Ref<engine::GameObject> diamondCountGameObject;  // authored
    engine::Ref<engine::Animator> diamondCountAnim;          // authored
    engine::Ref<engine::Renderer> mesh;                      // authored
    engine::Material* mat = nullptr;                         // mesh's own instance
    engine::Ref<engine::TextMesh> healthText;                // authored
    int diamondCount = 0;
    int startHealth = 0;
    int health = 0;
    float doorPercentage = 0;  // authored: the door's place on the tower's path, 0..1
    float floorScaling = 5;
    engine::Ref<engine::Transform> towerCamTransform;  // authored
    engine::Ref<DiamondSaver> diamondSaver;

    // wallet: where a filled floor's diamonds go (the tower finds it once for all its floors).
    void Init(int floorHealth, int diamonds, DiamondSaver* wallet);
    void ReduceHealth(int amount);
    void PartFilled();
    void UpdateHealthText();
    engine::Vector3 GetRandomPositionOnFloor() const;
    float GetDoorHeight() const { return doorPercentage; }
    int GetHealth() const { return health; }
    engine::Transform* GetCameraPosition() const { return towerCamTransform.Get(); }
    void FallDownTo(float height);
    void Break();
    // The filled share the floor's shader shows, 0..1.
    float FillValue() const;
};
