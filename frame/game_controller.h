#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "meta/items_per_type_scriptable_object.h"

class BaseGameManager;
class IntervalTimer;
class NextLevelPredictionManager;
class ObjectManager;
namespace engine {
class Camera;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

// Runs the game from start-up: first-run defaults, the level order, the person
// pool, and for every level: reset, load, hand over to its game manager, play.
class GameController : public engine::Behaviour {
public:
    static engine::Ref<GameController> Instance;

    // Authored.
    engine::Ref<engine::CanvasGroup> transition;
    engine::Ref<engine::Text> levelText;
    bool haveTransitions = false;
    engine::Ref<ObjectManager> objectManager;
    std::vector<ItemTypePtr> itemsPerTypeScriptableObjects;
    engine::Ref<engine::Camera> startCamera;
    engine::Ref<engine::GameObject> playButtonPressDetector;
    engine::Ref<NextLevelPredictionManager> nextLevelPredictionManager;

    void Game();
    void GameLevelLoaded();
    void BeginGame();
    void CallBeginGameAfterInterstitial();

protected:
    void Awake() override;

private:
    void HideMainScreenUI();
    void WriteFirstRunDefaults();

    engine::Ref<IntervalTimer> intervalTimer;
    engine::Ref<BaseGameManager> GM;
    bool beginRequested = false;  // the press target acts once per level
};
