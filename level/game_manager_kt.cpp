/*
 * Prepares a level in two stages and handles its outcome. GameInit publishes the level's settings
 * to GameConfig, finds the managers and decides about a boost; ContinueGame then initialises the
 * level's elements, either directly or when the boost manager calls back. A loss is dropped once
 * the game is over, and in test mode a win leads straight to the next level.
 */
#include "level/game_manager_kt.h"

#include "battle/landing_manager.h"
#include "battle/tower.h"
#include "crowd/object_manager.h"
#include "engine/core/world.h"
#include "engine/device/system_info.h"
#include "engine/storage/player_prefs.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_config.h"
#include "frame/game_controller.h"
#include "frame/game_manager.h"
#include "frame/my_scene_manager.h"
#include "frame/scene_information.h"
#include "frame/strings.h"
#include "meta/boost_manager.h"
#include "meta/diamond_saver.h"
#include "meta/open_shop_panel_manager.h"
#include "render/instancing_manager.h"
#include "rope/player_manager.h"
#include "rope/rope_manager.h"

void GameManager_KT::GameInit() {
    elementsInitialised = false;
    // Devices without instancing, or whose graphics name contains this text, are forced onto
    // rigged meshes. The member is set along with the global because the rope and land flags below
    // are derived from it.
    if (!engine::SystemInfo::SupportsInstancing() ||
        engine::SystemInfo::GraphicsDeviceName().find("Adreno 3") != std::string::npos) {
        useRiggedMesh = true;
        GameConfig::USERIGGEDMESH = true;
    } else {
        GameConfig::USERIGGEDMESH = useRiggedMesh;
    }
    GameConfig::USERIGGEDMESHONROPE = useRiggedMeshOnRope || useRiggedMesh;
    GameConfig::USERIGGEDMESHONLAND = useRiggedMeshOnLand || useRiggedMesh;
    GameConfig::CPITESTING = cpiTesting;
    GameConfig::SETPLAYERPOSITIONSIDESORIGIN = setPlayerPositionSidesOrigin;
    // The level's own wish counts only when one of the two game-wide versions is on.
    GameConfig::MARCHFIRELEVEL =
        marchfireLevel && (GameConfig::MARCHFIREVERSION || GameConfig::GIANTMARCHFIREVERSION);

    // With no game controller in the scene the level supplies its own object pool and starts play
    // once the people are populated.
    if (!engine::FindObjectOfType<GameController>(true)) {
        engine::GameObject& pool = engine::Instantiate(turnKeyObjectManagerPrefab);
        turnKeyObjectManager = pool;
        // Detaches the pool from any parent while keeping its place in the world.
        pool.transform().SetParent(nullptr, true);
        if (auto* spawner = pool.GetComponent<ObjectSpawner>())
            spawner->PopulatePeople([this]() { GameStart(); });
        if (eventSystemPrefab) engine::Instantiate(eventSystemPrefab);
    }

    diamondSaver = engine::FindObjectOfType<DiamondSaver>();
    if (diamondSaver) diamondSaver->Init();

    openShopPanelManager = engine::FindObjectOfType<OpenShopPanelManager>();
    if (openShopPanelManager && GameConfig::ITEMSHOP) openShopPanelManager->ShowShopButton();

    boostManager = engine::FindObjectOfType<BoostManager>();
    if (!boostManager) {
        ContinueGame();
        return;
    }
    // The callback is handed over before any prompt or boost, since the last two branches below do
    // not call ContinueGame themselves.
    boostManager->Init([this]() { ContinueGame(); });
    // A stored level equal to the threshold still starts without a prompt; the first prompt comes
    // one level later.
    if (engine::PlayerPrefs::GetInt(Strings::LEVEL) <= levelFromWhichBoostIsShown) {
        ContinueGame();
    } else if (SceneInformation::savedBoost == "None") {
        boostManager->ShowBoostPrompt();
    } else {
        --SceneInformation::boostedLevelCount;
        // Copied before the saved boost may be cleared, so the last boosted level still gets it. A
        // count of 2 drops to 1 and keeps the boost; the next level brings it to 0, applies the
        // boost and stores "None".
        std::string boost = SceneInformation::savedBoost;
        if (SceneInformation::boostedLevelCount <= 0) SceneInformation::savedBoost = "None";
        boostManager->BoostLevel(boost);
    }
}

void GameManager_KT::ContinueGame() {
    // The prompt's callbacks could come twice (a choice and its timeout); the
    // level's elements are set up once.
    if (elementsInitialised) return;
    // Set before the work starts, so a call arriving during the setup also returns at once.
    // GameInit clears it for the next level.
    elementsInitialised = true;
    if (boostManager) boostManager->gameObject().SetActive(false);
    if (InstancingManager::Instance) InstancingManager::Instance->Init();
    if (LandingManager::Instance) LandingManager::Instance->Init();
    Tower* tower = engine::FindObjectOfType<Tower>();
    if (tower) tower->Init();
    if (auto* rope = engine::FindObjectOfType<RopeManager>()) rope->Init();
    if (auto* player = engine::FindObjectOfType<PlayerManager>()) {
        player->Setup();
        if (tower) {
            // The callback keeps its own reference and tests it, so asking after the tower is gone
            // yields 0 diamonds.
            engine::Ref<Tower> levelTower = tower;
            player->towerDiamonds = [levelTower] {
                return levelTower ? levelTower->GetCollectedDiamonds() : 0;
            };
        }
    }
    if (GameManager::Instance) GameManager::Instance->done = false;
    if (GameConfig::ITEMSHOP && openShopPanelManager) {
        // The shop button stays, until the screen is touched, only up to stored level 3 and with
        // MOREINTERCALLS on; otherwise it goes now.
        if (engine::PlayerPrefs::GetInt(Strings::LEVEL) > 3 || !GameConfig::MOREINTERCALLS) {
            openShopPanelManager->HideShopButton();
        } else {
            openShopPanelManager->hideOnScreenTouch = true;
        }
    }
}

void GameManager_KT::GameLost(float score) {
    // A level has one outcome: a loss reported after a win must not cover the
    // win panel with the fail panel.
    if (IsGameOver()) return;
    BaseGameManager::GameLost(score);
    if (failUI) {
        // Activated before the tween so that the panel is seen growing to full size.
        failUI->gameObject().SetActive(true);
        engine::Tweens::Scale(failUI->transform(), engine::Vector3(1, 1, 1), 0.2f)
            ->SetEase(engine::Ease::InQuint);
    }
}

void GameManager_KT::GameWin(float score) {
    if (!cpiTesting) {
        BaseGameManager::GameWin(score);
        return;
    }
    // Test mode skips the win panel: the win counts as any other, and the next
    // level follows by itself.
    if (!TakeWin(score)) return;
    // Must precede the countdown, because PlayStoredLevel plays whatever level is stored by then.
    UnlockWonLevel();
    StartCoroutine(PlayNextLevelSoon());
}

engine::Coroutine GameManager_KT::PlayNextLevelSoon() {
    // Counts real time, so a changed time scale does not stretch the wait.
    co_await engine::WaitForSecondsRealtime{2};
    // Looked up only after the wait, since the instance could have gone in those two seconds.
    if (MySceneManager::Instance) {
        MySceneManager::Instance->PlayStoredLevel();
    } else if (GameManager::Instance) {
        // A level opened on its own has no level order: build order it is.
        GameManager::Instance->NextLevel();
    }
}
