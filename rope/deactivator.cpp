#include "rope/deactivator.h"

#include "engine/core/world.h"
#include "engine/graphics/renderer.h"
#include "rope/rope_manager.h"

void Deactivator::Init() {
    ropeManager = engine::FindObjectOfType<RopeManager>();
}

void Deactivator::EnterCollision() {
    if (mesh && collisionMaterial) mesh->SetSharedMaterial(collisionMaterial);
}

void Deactivator::ExitCollision() {
    if (mesh && regularMaterial) mesh->SetSharedMaterial(regularMaterial);
}
