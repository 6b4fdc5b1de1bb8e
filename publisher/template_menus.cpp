/*
 * Wires the template's menu buttons to changes of game state, with an interstitial in between
 * where one can be shown. Each menu registers its clicks in Awake through OnClick, and the
 * handlers look up the game and the managers at the moment of the click, so a missing one turns
 * that step into nothing. The home menu also runs a connection check from a coroutine started
 * whenever it is enabled.
 */
#include "publisher/template_menus.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "publisher/ads_manager.h"
#include "publisher/game.h"
#include "publisher/no_internet_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/setting_manager.h"

namespace {

void SetState(Game::States state) {
    if (Game* g = QVBehaviour::GAME.Get()) g->SetState(state);
}

}  // namespace

void AMenu::Display() {
    gameObject().SetActive(true);
}

void AMenu::Hide() {
    gameObject().SetActive(false);
}

void AMenu::AfterInterstitial(std::function<void()> then) {
    QVManager* hub = QVManager::instance.Get();
    AdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    if (ads) {
        // The ads manager takes over the function and decides when it runs; the branch below calls
        // it directly and so has to test for an empty one first.
        ads->ShowInterstitial(std::move(then), -1, false);
    } else if (then) {
        then();
    }
}

void AMenu::OnClick(const engine::Ref<engine::Button>& button, std::function<void()> then) {
    // An unassigned button is skipped, so a menu without it still wakes.
    if (engine::Button* b = button.Get()) b->onClick.Add(std::move(then), this);
}

void MenuHome::Awake() {
    AMenu::Awake();
    OnClick(bPlay, [] { AfterInterstitial([] { SetState(Game::States::Playing); }); });
    OnClick(bSetting, [] {
        QVManager* hub = QVManager::instance.Get();
        if (SettingManager* settings = hub ? hub->settingManager.Get() : nullptr) settings->Show();
    });
}

void MenuHome::OnEnable() {
    StartCoroutine(CheckInternetEachFrame());
}

engine::Coroutine MenuHome::CheckInternetEachFrame() {
    for (;;) {
        // The wait stands first in the loop so that every continue below still gives up the frame;
        // a continue that skipped it would spin forever.
        co_await engine::WaitForEndOfFrame{};
        QVManager* hub = QVManager::instance.Get();
        if (!hub) continue;
        const AdsManager* ads = hub->adsManager.Get();
        if (ads && ads->IsInterstitialOrRewardedVisible()) continue;
        if (NoInternetManager* noInternet = hub->noInternetManager.Get()) noInternet->CheckInternet();
    }
}

void MenuGame::Awake() {
    AMenu::Awake();
    OnClick(bBack, [] { AfterInterstitial([] { SetState(Game::States::Home); }); });
}

void MenuLose::Awake() {
    AMenu::Awake();
    OnClick(bRetry, [] { AfterInterstitial([] { SetState(Game::States::Home); }); });
}

void MenuWin::Awake() {
    AMenu::Awake();
    OnClick(bNext, [] { AfterInterstitial([] { SetState(Game::States::Home); }); });
}
