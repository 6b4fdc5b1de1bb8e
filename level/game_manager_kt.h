#pragma once

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "frame/base_game_manager.h"

class BoostManager;
class DiamondSaver;
class OpenShopPanelManager;
namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The game's level manager: mesh mode, diamonds, shop button, boosts, then the
// level's elements.
class GameManager_KT : public BaseGameManager {
public:
    // Authored per level.
    bool cpiTesting = false;
    bool useRiggedMesh = false;
    bool useRiggedMeshOnRope = false;
    bool useRiggedMeshOnLand = false;
    bool marchfireLevel = false;
    engine::Ref<engine::RectTransform> failUI;
    bool setPlayerPositionSidesOrigin = false;
    engine::Template turnKeyObjectManagerPrefab;
    engine::Template eventSystemPrefab;

    void GameInit() override;
    void GameLost(float score) override;
    void GameWin(float score) override;

    // True once the level's elements were initialised (the boost choice is made).
    bool ElementsInitialised() const { return elementsInitialised; }

private:
    void ContinueGame();
    engine::Coroutine PlayNextLevelSoon();

    engine::Ref<engine::GameObject> turnKeyObjectManager;
    engine::Ref<BoostManager> boostManager;
    engine::Ref<DiamondSaver> diamondSaver;
    engine::Ref<OpenShopPanelManager> openShopPanelManager;
    const int levelFromWhichBoostIsShown = 3;
    bool elementsInitialised = false;
};
