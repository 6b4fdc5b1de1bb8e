#include "rope/deactivator.h"

#include "engine/core/world.h"
#include "engine/graphics/renderer.h"
#include "rope/rope_manager.h"

void Deactivator::Init() {
    ropeManager = engine::FindObjectOfType<RopeManager>();
}

void Deactivator::EnterCollision() {
    if (!mesh || !collisionMaterial) return;
    // The look it has now (a theme may have painted it) is the one to go back to.
    if (mesh->sharedMaterial() != collisionMaterial) regularMaterial = mesh->sharedMaterial();
    mesh->SetSharedMaterial(collisionMaterial);
}

void Deactivator::ExitCollision() {
    if (mesh && regularMaterial) mesh->SetSharedMaterial(regularMaterial);
}
