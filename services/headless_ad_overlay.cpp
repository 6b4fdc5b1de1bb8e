/*
 * Counts a show time down in Tick and ends it through Close, which resets the state before it
 * calls back; Hide drops the callback instead.
 */
#include "services/headless_ad_overlay.h"

#include <utility>

namespace services {

void HeadlessAdOverlay::Show(AdFormat f, float seconds, CloseCallback callback) {
    format = f;
    // A negative time becomes 0, and the ad then closes on the next Tick.
    remaining = seconds > 0 ? seconds : 0;
    onClose = std::move(callback);
    showing = true;
}

void HeadlessAdOverlay::Hide() {
    showing = false;
    onClose = nullptr;
}

void HeadlessAdOverlay::Tick(float unscaledDt) {
    if (!showing) return;
    remaining -= unscaledDt;
    if (remaining <= 0) Close(true);
}

void HeadlessAdOverlay::PressClose() {
    // An ad with a show time of 0 counts as watched even before its first Tick.
    if (showing) Close(remaining <= 0);
}

void HeadlessAdOverlay::Close(bool watchedToEnd) {
    showing = false;
    remaining = 0;
    // Moved out first: the callback may show the next ad on this overlay.
    CloseCallback callback = std::move(onClose);
    onClose = nullptr;
    if (callback) callback(watchedToEnd);
}

}  // namespace services
