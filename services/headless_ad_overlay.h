#pragma once

#include "services/ad_overlay.h"

namespace services {

// An overlay nobody sees: the ad closes by itself once its show time has gone
// by on the (virtual) real-time clock, as if the player waited it out.
class HeadlessAdOverlay : public IAdOverlay {
public:
    void Show(AdFormat format, float seconds, CloseCallback onClose) override;
    void Hide() override;
    bool IsShowing() const override { return showing; }
    void Tick(float unscaledDt) override;

    // The player presses close now: before the countdown ends this closes early.
    void PressClose();
    float Remaining() const { return remaining; }
    AdFormat Format() const { return format; }

private:
    void Close(bool watchedToEnd);

    bool showing = false;
    float remaining = 0;
    AdFormat format = AdFormat::Interstitial;
    CloseCallback onClose;
};

}  // namespace services
