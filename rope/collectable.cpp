/*
 * Pays for a pickup once and plays its blip. Direct calls and contacts with a matching tag meet in
 * Collect, which turns off the collider and tells the player manager; AfterBlip hides the object.
 */
#include "rope/collectable.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/animator.h"
#include "engine/haptics/haptics.h"
#include "engine/physics/collider.h"
#include "rope/player_manager.h"

void Collectable::Start() {
    playerManager = engine::FindObjectOfType<PlayerManager>();
}

void Collectable::Collect() {
    if (collected) return;
    collected = true;
    engine::Haptics::Play(engine::HapticTypes::Selection);
    React();
    // Contacts end here, but the object stays active until AfterBlip so the blip can play.
    if (auto* col = GetComponent<engine::Collider>()) col->SetEnabled(false);
    // Searched again in case Start has not run or found none.
    if (!playerManager) playerManager = engine::FindObjectOfType<PlayerManager>();
    if (playerManager) {
        playerManager->Collect();
    } else {
        engine::Log::Warning("Collectable: no PlayerManager in the level; the diamond is lost");
    }
}

void Collectable::ReactToCollision(const std::string& colliderTag) {
    if (colliderTag == tagType) Collect();
}

void Collectable::SetColor(bool normal) {
    if (anim && normal) anim->Play("bob");
}

void Collectable::AfterBlip() {
    gameObject().SetActive(false);
}
