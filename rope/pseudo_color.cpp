#include "rope/pseudo_color.h"

#include "crowd/effector.h"
#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"

void PseudoColor::Update() {
    BaseReact::Update();
    if (updated) return;
    updated = true;
    effector = GetComponent<Effector>();
    // The gate picks its shape and theme when it starts; by the first frame the shown shape's
    // renderer carries the themed material.
    if (effector && effector->currentMesh) mesh = effector->currentMesh->mesh;
    if (!mesh) return;
    glowColor = mesh->sharedMaterial();
    if (normalColor) mesh->SetSharedMaterial(normalColor);
}

void PseudoColor::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag(ropeEnd)) return;
    React();
    if (mesh && glowColor) mesh->SetSharedMaterial(glowColor);
}
