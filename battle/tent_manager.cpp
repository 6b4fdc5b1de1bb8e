/*
 * Shows or hides both tents by one config switch, and places shown tents at mirrored x positions.
 */
#include "battle/tent_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "frame/game_config.h"

void TentManager::Init() {
    const bool show = GameConfig::INFINITEPEOPLEWITHOUTFOG;
    float x = 0;
    // A marker at x = 4 puts the tents at 12 and -12; with no tagged marker x stays 0.
    if (engine::GameObject* land = engine::GameObject::FindWithTag("LandPosition"))
        x = land->transform().GetPosition().x;
    if (playerTent) {
        playerTent->SetActive(show);
        if (show) playerTent->transform().SetPosition({3 * x, -11, 70});
    }
    if (enemyTent) {
        enemyTent->SetActive(show);
        if (show) enemyTent->transform().SetPosition({-3 * x, -11, 70});
    }
}
