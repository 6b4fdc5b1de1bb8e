/*
 * Takes the game from start-up into the stored level, then repeats the same cycle for later ones.
 * Awake claims the shared Instance, keeps the object across scene loads, prepares the stored
 * values and hands Game to the pool as its callback. Game resets the previous level's state and
 * asks MySceneManager to load; the levelLoaded event brings control back to GameLevelLoaded, which
 * initialises the scene's BaseGameManager and either starts play or waits for a press.
 * SceneInformation::levelToLoad carries the level number between those two halves, and
 * beginRequested guards the start.
 */
#include "frame/game_controller.h"

#include "crowd/object_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "frame/base_game_manager.h"
#include "frame/game_config.h"
#include "frame/interval_timer.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "frame/stored_values.h"
#include "frame/strings.h"
#include "frame/ui_animation.h"
#include "meta/item_type_manager.h"
#include "meta/next_level_prediction_manager.h"
#include "publisher/ads_manager.h"
#include "publisher/i18n_element.h"
#include "publisher/qv_config.h"
#include "publisher/qv_manager.h"

engine::Ref<GameController> GameController::Instance;

void GameController::Awake() {
    // A reload of the main scene (the way to every level when levels come with
    // transitions) builds a second controller and pool. The persistent
    // controller plays the stored level, as a fresh start-up would, once the copy
    // has removed itself with its object at the end of this frame.
    if (Instance && Instance.Get() != this) {
        GameController* first = Instance.Get();
        // The call is queued on the surviving controller, because anything queued on this copy
        // would go away with its object.
        first->Invoke([first]() { first->Game(); }, 0);
        engine::Destroy(gameObject());
        return;
    }
    Instance = this;
    // The handlers are attached before MySceneManager's Init further down, so an event raised from
    // there onwards finds them.
    if (MySceneManager::Instance) {
        MySceneManager::Instance->levelLoaded.Add(this, &GameController::GameLevelLoaded);
        MySceneManager::Instance->playStoredLevel.Add(this, &GameController::Game);
    }

    intervalTimer = GetComponent<IntervalTimer>();
    if (UIAnimation::Instance) UIAnimation::Instance->Init();
    engine::DontDestroyOnLoad(gameObject());

    engine::Application::SetTargetFrameRate(60);
    if (QVManager::instance && QVManager::instance->qvConfig)
        QVManager::instance->qvConfig->InterstitialInterval = 10;
    // Handed over before Init runs, so that MySceneManager already has the setting by then.
    if (MySceneManager::Instance) MySceneManager::Instance->haveTransitions = haveTransitions;
    if (engine::PlayerPrefs::GetInt(Strings::VALUESSET) == 0) WriteFirstRunDefaults();
    // Runs at each start-up, after any defaults are written, so it sees a filled store on a first
    // run too.
    StoredValues::Repair();
    if (MySceneManager::Instance) MySceneManager::Instance->Init();

    if (objectManager) {
        // Game resets the pool, so it is passed as a callback to Init instead of being called
        // right after it.
        objectManager->Init([this]() { Game(); });
    } else {
        engine::Log::Error("GameController has no person pool; starting the level without one");
        Invoke([this]() { Game(); }, 0);
    }
}

namespace {

// A first-run default goes only where the store holds nothing: a first-run mark
// that reads 0 (lost, or not an int) must not throw away the progress beside it.
void SetIntIfAbsent(const char* key, int value) {
    if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, value);
}

void SetStringIfAbsent(const std::string& key, const char* value) {
    if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetString(key, value);
}

}  // namespace

void GameController::WriteFirstRunDefaults() {
    // The mark is written unconditionally, unlike the values below; with it at 1, the next
    // start-up skips this method.
    engine::PlayerPrefs::SetInt(Strings::VALUESSET, 1);
    SetIntIfAbsent(Strings::LEVEL, 1);
    SetIntIfAbsent(Strings::TOTALNUMBEROFSKINSBOUGHTWITHDIAMONDS, 0);
    SetIntIfAbsent(Strings::USEVIBRATIONSBOOLEAN, 0);
    for (const ItemTypePtr& items : itemsPerTypeScriptableObjects) {
        if (!items) continue;
        SetStringIfAbsent(ItemTypeManager::GetAllString(items->itemType), "default,");
        SetStringIfAbsent(items->itemType, "default");
    }
}

void GameController::Game() {
    // Reopens the start for the new level; left true, it would make CallBeginGameAfterInterstitial
    // ignore the press.
    beginRequested = false;
    if (objectManager) objectManager->Reset();
    if (UIAnimation::Instance) UIAnimation::Instance->ResetUI();
    const int n = engine::PlayerPrefs::GetInt(Strings::LEVEL);
    // Must be set before LoadLevel, because GameLevelLoaded passes this number to the level's
    // manager.
    SceneInformation::levelToLoad = n;
    if (levelText) I18nElement::SetText(*levelText, "Level {0}", {std::to_string(n)});
    if (MySceneManager::Instance) {
        MySceneManager::Instance->LoadLevel();
        MySceneManager::Instance->FillProgressBar(engine::PlayerPrefs::GetInt(Strings::LEVEL));
    }
    bool hasPreview = nextLevelPredictionManager && nextLevelPredictionManager->CheckIfThereArePredictions(n);
    GameConfig::LEVELENDPREDICTION = GameConfig::LEVELENDPREDICTION && hasPreview;
    if (GameConfig::LEVELENDPREDICTION && nextLevelPredictionManager) nextLevelPredictionManager->Init(n);
}

void GameController::GameLevelLoaded() {
    if (transition) transition->SetAlpha(0);
    // Looked up again for each level, since GM still refers to the previous level's manager. If
    // none is found, the method stops here: the start camera stays on and play does not begin.
    GM = engine::FindObjectOfType<BaseGameManager>();
    if (!GM) {
        engine::Log::Error("BaseGameManager is not Found");
        return;
    }
    GM->Init(SceneInformation::levelToLoad);
    if (UIAnimation::Instance) UIAnimation::Instance->Animate(UIType::FingerParent);
    if (startCamera) startCamera->SetEnabled(false);
    // Only level 1 with MOREINTERCALLS on waits for a press, and only if there is a press target
    // to receive it. Level 2, or level 1 without the target, goes straight to BeginGame.
    if (engine::PlayerPrefs::GetInt(Strings::LEVEL) == 1 && GameConfig::MOREINTERCALLS &&
        playButtonPressDetector) {
        playButtonPressDetector->SetActive(true);
    } else {
        BeginGame();
    }
}

void GameController::CallBeginGameAfterInterstitial() {
    // The press target is full-screen: a second press before play begins must
    // not start the level twice.
    if (beginRequested) return;
    beginRequested = true;
    if (QVManager::instance && QVManager::instance->adsManager) {
        // Play starts when the ads manager runs this callback; beginRequested is already set, so
        // presses made in the meantime do nothing.
        QVManager::instance->adsManager->ShowInterstitial([this]() { BeginGame(); }, -1, false);
    } else {
        BeginGame();
    }
}

void GameController::BeginGame() {
    // Set here as well, for the path that comes straight from GameLevelLoaded and never passed
    // through the press handler.
    beginRequested = true;
    if (playButtonPressDetector) playButtonPressDetector->SetActive(false);
    if (intervalTimer) intervalTimer->StartTimer(2, [this]() { HideMainScreenUI(); });
    if (GM) GM->GameStart();
}

void GameController::HideMainScreenUI() {
    if (UIAnimation::Instance) UIAnimation::Instance->Animate(UIType::FingerParentHide);
}
