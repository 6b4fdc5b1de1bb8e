/*
 * Takes the level from the end of the rope phase to its result. The whenDone event starts the
 * fight scene, which either clears the field or moves the camera. A win goes through GameWinCall
 * to the tower, whose phaseEnded event leads to GameEndCall; without a tower GameEndCall runs
 * directly. A loss goes through GameLostCall, and the base class receives the outcome through Win
 * or Loose.
 */
#include "battle/battle_manager.h"

#include "battle/enemy_management.h"
#include "battle/excess_manager.h"
#include "battle/landed_people.h"
#include "battle/landing_manager.h"
#include "battle/tower.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/haptics/haptics.h"
#include "engine/tween/transform_tweens.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "meta/diamond_saver.h"
#include "rope/rope_manager.h"

void BattleManager::OnEnable() {
    GameManagerControlledObject::OnEnable();
    GameManager::whenDone.Add(this, &BattleManager::StartFightScene);
}

void BattleManager::OnDisable() {
    GameManagerControlledObject::OnDisable();
    // whenDone belongs to no single level object, so a subscription left behind could call a
    // manager that is already gone.
    GameManager::whenDone.Remove(this, &BattleManager::StartFightScene);
}

void BattleManager::Init() {
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("EnemyManager"))
        enemyManagement = tagged->GetComponent<EnemyManagement>();
    // Covers both a missing tag and a tagged object that lacks the component.
    if (!enemyManagement) enemyManagement = engine::FindObjectOfType<EnemyManagement>();
    if (enemyManagement) enemyManagement->Init(this);
    winConfetti = engine::GameObject::FindWithTag("WinConfetti");
    // The reference is taken before the object is hidden, so GameEndCall can show it without
    // another search.
    if (winConfetti) winConfetti->SetActive(false);
}

void BattleManager::StartFightScene() {
    // Told before the branch, so both kinds of level announce the fight.
    if (ExcessManager::Instance) ExcessManager::Instance->NowFighting();
    if (GameConfig::MARCHFIRELEVEL) {
        // The shooting stage needs a clear field: the rope freezes and goes, and so does the clutter.
        if (auto* rope = engine::FindObjectOfType<RopeManager>()) {
            rope->DisableSolver();
            rope->HideRope();
        }
        for (const std::string& tag : clutterStrings) {
            for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag(tag))
                o->SetActive(false);
        }
        return;
    }
    MoveCameraToFightScene();
}

void BattleManager::MoveCameraToFightScene() {
    engine::Transform* pose = GameConfig::SETPLAYERPOSITIONSIDESORIGIN
                                  ? battleCamTransformEnemiesOnLeft.Get()
                                  : battleCamTransformEnemiesOnRight.Get();
    engine::GameObject* cam = engine::GameObject::FindWithTag("MainCamera");
    // With no pose set for this side, or no main camera, the fight goes on with the view
    // unchanged.
    if (!pose || !cam) return;
    engine::Transform& t = cam->transform();
    engine::Tweens::Move(t, pose->GetPosition(), 2);
    engine::Tweens::Rotate(t, pose->GetRotation(), 3)->SetEase(engine::Ease::InOutQuint);
}

void BattleManager::GameWinCall() {
    // The last enemy's fall reports the win from two places in one frame; it is taken once.
    if (gameEnded || battleWon) return;
    // Set before the calls below, so a win reported again from inside them is turned away.
    battleWon = true;
    engine::Haptics::Play(engine::HapticTypes::Selection);
    if (LandingManager::Instance) LandingManager::Instance->StartRunningToTower();
    if (Tower* tower = engine::FindObjectOfType<Tower>()) {
        // Subscribed before the section begins, so even a tower phase that ends at once is heard.
        tower->phaseEnded.Add(this, &BattleManager::GameEndCall);
        tower->BeginTowerSection();
    } else {
        // A level without a tower still ends through a win, scored by the survivors.
        GameEndCall(LandedPeople::Instance ? static_cast<int>(LandedPeople::Instance->people.size()) : 0);
    }
}

void BattleManager::GameLostCall(float negativeScore) {
    if (gameEnded) return;
    if (LandingManager::Instance) LandingManager::Instance->GameLost();
    engine::Haptics::Play(engine::HapticTypes::MediumImpact);
    Loose(negativeScore);
}

void BattleManager::GameEndCall(int score) {
    if (auto* saver = engine::FindObjectOfType<DiamondSaver>()) saver->SaveDiamonds();
    engine::Haptics::Play(engine::HapticTypes::Selection);
    if (winConfetti) winConfetti->SetActive(true);
    // Reported last, once the diamonds have been handled and the confetti is showing.
    Win(static_cast<float>(score));
}
