/*
 * Keeps one floor's remaining health and shows it as a number and a shader fill. Init comes first,
 * since it sets the full health that the fill is measured against and the material and wallet used
 * later. ReduceHealth counts people in and refreshes both displays. The caller watches the health
 * and calls PartFilled once, which pays the diamonds and shows their count.
 */
#include "battle/tower_part.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/tween/transform_tweens.h"
#include "meta/diamond_saver.h"

void TowerPart::Init(int floorHealth, int diamonds, DiamondSaver* wallet) {
    diamondCount = diamonds;
    startHealth = health = floorHealth;
    mat = mesh ? &mesh->material() : nullptr;
    if (mat) mat->SetFloat(OFFSET_PROPERTY, 0);
    if (diamondCountText) diamondCountText->text = std::to_string(diamondCount);
    diamondSaver = wallet;
    UpdateHealthText();
}

float TowerPart::FillValue() const {
    // A floor that starts at 0 would divide by zero; it shows as unfilled instead.
    if (startHealth == 0) return 0;
    // Both differences are negative, so the share is positive: start 20 and health 15 give -5 /
    // -20 = 0.25.
    return engine::Mathf::Clamp(static_cast<float>(health - startHealth) / static_cast<float>(-startHealth),
                                0, 1);
}

void TowerPart::ReduceHealth(int amount) {
    health -= amount;
    if (mat) mat->SetFloat(OFFSET_PROPERTY, FillValue());
    UpdateHealthText();
}

void TowerPart::PartFilled() {
    if (diamondSaver) diamondSaver->AddDiamonds(diamondCount);
    if (diamondCountGameObject) diamondCountGameObject->SetActive(true);
    if (diamondCountAnim && diamondCountAnim->controller) diamondCountAnim->Play("slowerpopfade");
}

void TowerPart::UpdateHealthText() {
    if (healthText) healthText->text = std::to_string(health);
}

engine::Vector3 TowerPart::GetRandomPositionOnFloor() const {
    engine::Vector3 u;
    // Draws points in a cube until one falls inside the unit sphere. Only x and z are used, so the
    // spot lies within floorScaling of the floor's centre, more often near the middle.
    do {
        u = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
             engine::Random::Range(-1.0f, 1.0f)};
    } while (glm::dot(u, u) > 1);
    const engine::Vector3 p = transform().GetPosition();
    return {p.x + u.x * floorScaling, p.y, p.z + u.z * floorScaling};
}

void TowerPart::FallDownTo(float height) {
    engine::Vector3 p = transform().GetPosition();
    p.y = height;
    engine::Tweens::Move(transform(), p, 1.2f);
}

void TowerPart::Break() {
    if (mesh) mesh->SetEnabled(false);
}
