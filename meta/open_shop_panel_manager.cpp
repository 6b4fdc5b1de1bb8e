#include "meta/open_shop_panel_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_tweens.h"
#include "frame/game_config.h"
#include "frame/game_controller.h"
#include "frame/my_scene_manager.h"

void OpenShopPanelManager::ShowShopButton() {
    shopButtonParent = GameConfig::MOREINTERCALLS ? smallShopButtonParent : bigShopButtonParent;
    engine::GameObject* parent = shopButtonParent.Get();
    if (!parent) return;
    parent->SetActive(true);
    if (auto* group = parent->GetComponent<engine::CanvasGroup>()) {
        engine::TweenManager::Get().KillTarget(group);
        engine::Tweens::Fade(*group, 1, FADE_TIME)->SetUpdate(true);
    }
}

void OpenShopPanelManager::HideShopButton() {
    engine::GameObject* parent = shopButtonParent.Get();
    if (!parent) return;
    auto* group = parent->GetComponent<engine::CanvasGroup>();
    if (!group) {
        parent->SetActive(false);
        return;
    }
    engine::TweenManager::Get().KillTarget(group);
    engine::Ref<engine::GameObject> hide = parent;
    engine::Tweens::Fade(*group, 0, FADE_TIME)->SetUpdate(true)->OnComplete([hide]() {
        if (hide) hide->SetActive(false);
    });
}

namespace {

// A press that another control on screen takes (the consent panel, the
// settings, the vibration switch) is no touch to play: only a press on the
// level itself or on its tap-to-play area is.
bool PressTakenByAnotherControl() {
    engine::EventSystem* ui = engine::EventSystem::Current();
    engine::GameObject* over = ui ? ui->PointerOverObject() : nullptr;
    if (!over) return false;
    engine::GameObject* play =
        GameController::Instance ? GameController::Instance->playButtonPressDetector.Get() : nullptr;
    return !play || !over->transform().IsChildOf(play->transform());
}

}  // namespace

void OpenShopPanelManager::Update() {
    if (hideOnScreenTouch && engine::Input::GetMouseButtonDown(0) && !PressTakenByAnotherControl()) {
        hideOnScreenTouch = false;
        HideShopButton();
    }
}

void OpenShopPanelManager::OpenShopScene() {
    // Once: a second tap while an interstitial opens would load the shop twice.
    if (opening) return;
    opening = true;
    if (GameController::Instance && MySceneManager::Instance) {
        MySceneManager::Instance->OpenShopScene();
    } else {
        engine::SceneManager::LoadScene(1);
    }
}
