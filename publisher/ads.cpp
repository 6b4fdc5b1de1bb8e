/*
 * Runs the cross-promotion box as a cycle: RequestAd fetches an advertisement, OnAd checks it and
 * prepares the video, and Update plays it once Show was called and the video is ready. Hide then
 * moves the box away and fetches the next one. RequestAd clears _needRequesting, and Play and
 * RetryLater set it again, which keeps a second request from starting while one is under way.
 */
#include "publisher/ads.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/url.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/video/video_player.h"
#include "publisher/device_info.h"
#include "publisher/utils_ads.h"

namespace {

// Hiding moves the box instead of deactivating it, so the ActiveInHierarchy tests in Hide and
// Update do not depend on whether it is shown.
constexpr engine::Vector2 OFF_SCREEN{-10000, 0};

}  // namespace

void Ads::Awake() {
    BaseManager::Awake();
    CROSSPROMO = this;
    Place(false);
}

void Ads::Start() {
    if (engine::Button* b = button.Get()) b->onClick.Add([this] { Click(); }, this);
    if (engine::VideoPlayer* video = videoPlayer.Get()) {
        video->errorReceived.Add(
            [this](const std::string&) {
                // An advertisement whose video cannot play is no advertisement.
                _ad.reset();
                RetryLater();
            },
            this);
    }
    RequestAd();
}

void Ads::Click() {
    if (UtilsAds* utils = utilsAds.Get()) utils->ClickAd(_ad);
    if (!_ad) return;
    // The page comes from the server: only an https page is opened.
    if (_ad->link.rfind("https://", 0) == 0 && engine::net::CheckAddress(_ad->link).allowed) {
        DeviceInfo::Current().OpenUrl(_ad->link);
    } else {
        engine::Log::Warning(
            "[Brevlin][CrossPromo] the advertisement's page is not an https address; not opened");
    }
}

void Ads::RequestAd() {
    if (!_needRequesting) return;
    // Cleared before the request: an answer that came back within the call could set it again
    // through RetryLater, and clearing it afterwards would block the retry.
    _needRequesting = false;
    UtilsAds* utils = utilsAds.Get();
    if (!utils) return;
    // The answer may come after this box is gone, so the callback holds a Ref and checks it.
    engine::Ref<Ads> self = this;
    utils->RequestAd(_ad, [self](const std::optional<AdJson>& ad) {
        if (Ads* box = self.Get()) box->OnAd(ad);
    });
}

void Ads::OnAd(const std::optional<AdJson>& ad) {
    if (!ad) {
        RetryLater();
        return;
    }
    // The video's address comes from the server too: it is fetched only from
    // the web, never read as a file of this machine (a name like /dev/zero
    // would never end).
    if (!engine::net::CheckAddress(ad->video).allowed) {
        engine::Log::Warning(
            "[Brevlin][CrossPromo] the advertisement's video is not an https address; the advertisement is "
            "dropped");
        RetryLater();
        return;
    }
    retryDelay = RETRY_DELAY;
    _ad = ad;
    if (engine::Text* name = nameGame.Get()) name->SetText(ad->name);
    if (engine::VideoPlayer* video = videoPlayer.Get()) {
        video->url = ad->video;
        video->Prepare();
    }
}

void Ads::RetryLater() {
    _needRequesting = true;
    // Backing off: an offline player is not asked for every five seconds for ever.
    const float delay = retryDelay;
    // The waits run 5, 10, 20, 40, 80 and 160 seconds, then stay at 300.
    retryDelay = std::min(retryDelay * 2, MAX_RETRY_DELAY);
    // Drops a retry that is still waiting, so failures in quick succession leave one timer.
    CancelInvoke();
    Invoke([this] { RequestAd(); }, delay);
}

void Ads::Hide() {
    engine::Button* b = button.Get();
    // After a Play this fetches the next advertisement; one that is prepared but not yet played is
    // kept, because _needRequesting is still false.
    if (b && b->gameObject().ActiveInHierarchy()) RequestAd();
    _willShow = false;
    Place(false);
}

void Ads::Play() {
    Place(true);
    if (UtilsAds* utils = utilsAds.Get()) utils->DisplayAd(_ad);
    if (engine::VideoPlayer* video = videoPlayer.Get()) video->Play();
    _willShow = false;
    _needRequesting = true;
}

void Ads::Place(bool visible) {
    shown = visible;
    engine::Button* b = button.Get();
    if (!b) return;
    if (auto* rect = b->gameObject().GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(visible ? engine::Vector2{0, 0} : OFF_SCREEN);
    }
}

void Ads::Update() {
    engine::VideoPlayer* video = videoPlayer.Get();
    // A Show that comes too early stays noted in _willShow until the video is prepared; Play
    // clears it, so each Show starts one playback.
    if (_willShow && video && video->IsPrepared()) Play();
    engine::Button* b = button.Get();
    if (b && b->gameObject().ActiveInHierarchy() && video) {
        if (engine::Image* image = view.Get()) image->SetSprite(video->Texture());
    }
}
