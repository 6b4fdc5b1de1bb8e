#pragma once

#include <functional>

#include "services/ad_mediation.h"

namespace services {

// The full-screen view of a shown ad: a countdown and a close button. The
// window build draws it with the UI; headless runs use HeadlessAdOverlay.
class IAdOverlay {
public:
    // watchedToEnd: the countdown ran out before the ad closed.
    using CloseCallback = std::function<void(bool watchedToEnd)>;

    virtual ~IAdOverlay() = default;
    // Shows the ad for `seconds` of real time; onClose runs once when it closes.
    virtual void Show(AdFormat format, float seconds, CloseCallback onClose) = 0;
    // Takes the ad away without a close callback (the SDK withdrew it).
    virtual void Hide() = 0;
    virtual bool IsShowing() const = 0;
    // Real (unscaled) time, called by the SDK every frame.
    virtual void Tick(float /*unscaledDt*/) {}
};

}  // namespace services
