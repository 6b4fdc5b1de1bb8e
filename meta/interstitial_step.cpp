/*
 * Runs the callback directly unless an ads manager and the switch are both there; it must not be
 * empty.
 */
#include "meta/interstitial_step.h"

#include "frame/game_config.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_manager.h"

void AfterInterstitialStep(std::function<void()> then) {
    AdsManager* ads = QVManager::instance ? QVManager::instance->adsManager.Get() : nullptr;
    if (ads && GameConfig::MOREINTERCALLS) {
        ads->ShowInterstitial(std::move(then), -1, false);
    } else {
        then();
    }
}
