/*
 * Asks the publisher's service in the background and shows or hides the blocking canvas by the
 * last answer. Update decides when a question is due, Ask sends it and stores the answer, and
 * LateUpdate applies it to the canvas.
 */
#include "publisher/no_internet_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "publisher/ads_manager.h"
#include "publisher/qv_manager.h"
#include "publisher/request_manager.h"

void NoInternetManager::Awake() {
    BaseManager::Awake();
    if (engine::GameObject* c = canvas.Get()) c->SetActive(false);
}

bool NoInternetManager::IsInternetReachable() const {
    return !RequestManager::IsConfigured() || reachable;
}

bool NoInternetManager::IsShown() const {
    const engine::GameObject* c = canvas.Get();
    return c && c->ActiveSelf();
}

void NoInternetManager::CheckInternet() {
    if (engine::GameObject* c = canvas.Get()) c->SetActive(!IsInternetReachable());
}

bool NoInternetManager::FullscreenAdVisible() const {
    const QVManager* hub = qvManager();
    const AdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    return ads && ads->IsInterstitialOrRewardedVisible();
}

void NoInternetManager::Update() {
    if (!RequestManager::IsConfigured() || asking || FullscreenAdVisible()) return;
    const double now = engine::Time::RealtimeSinceStartup();
    // The first frame that gets here starts the delay: at 10 s with the default of 3, the first
    // question goes out from 13 s on.
    if (nextCheck < 0) nextCheck = now + firstCheckDelay;
    if (now < nextCheck) return;
    Ask();
}

void NoInternetManager::Ask() {
    QVManager* hub = qvManager();
    RequestManager* requests = hub ? hub->requestManager.Get() : nullptr;
    // Returns before asking is set, so the next frame tries again.
    if (!requests) return;
    asking = true;
    // The answer may come after this manager is destroyed; the callback holds a reference it can
    // test instead of a bare this.
    engine::Ref<NoInternetManager> self = this;
    requests->CheckConnection([self](bool answer) {
        NoInternetManager* m = self.Get();
        if (!m) return;
        m->asking = false;
        m->reachable = answer;
        // Counted from the answer, not the question: an offline answer at 20 s allows the next
        // question at 22 s by default.
        m->nextCheck = engine::Time::RealtimeSinceStartup() +
                       (answer ? m->checkIntervalOnline : m->checkIntervalOffline);
    });
}

void NoInternetManager::LateUpdate() {
    // The game has no template home menu to ask for the check, so the screen
    // follows the connection here, as the home menu would have it.
    if (!FullscreenAdVisible()) CheckInternet();
}
