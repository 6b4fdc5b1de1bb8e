#pragma once

#include <optional>

#include "engine/core/ref.h"
#include "publisher/ad_json.h"
#include "publisher/base_manager.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
class VideoPlayer;
}  // namespace engine
class UtilsAds;

// The cross-promotion box: a small box that plays a video advertisement for
// another of the publisher's games and opens that game's page when tapped.
// It fetches and prepares an advertisement at start; it shows only when asked.
class Ads : public BaseManager {
public:
    // A failed fetch is tried again after RETRY_DELAY seconds, then twice as
    // long each time, up to MAX_RETRY_DELAY.
    static constexpr float RETRY_DELAY = 5;
    static constexpr float MAX_RETRY_DELAY = 300;

    // Authored: the requests, the video, the image showing it, the game's
    // name and the clickable box (moved off screen while hidden).
    engine::Ref<UtilsAds> utilsAds;
    engine::Ref<engine::VideoPlayer> videoPlayer;
    engine::Ref<engine::Image> view;
    engine::Ref<engine::Text> nameGame;
    engine::Ref<engine::Button> button;

    const std::optional<AdJson>& ad() const { return _ad; }

    void Show() { _willShow = true; }
    void Hide();
    void Play();
    void RequestAd();

    bool IsShown() const { return shown; }
    // How long the box waits after its next failed fetch.
    float RetryDelay() const { return retryDelay; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void OnAd(const std::optional<AdJson>& ad);
    void RetryLater();
    void Click();
    void Place(bool visible);

    std::optional<AdJson> _ad;
    bool _willShow = false;
    bool _needRequesting = true;
    bool shown = false;
    float retryDelay = RETRY_DELAY;
};
