#pragma once

#include "engine/core/ref.h"
#include "services/ad_overlay.h"

namespace engine {
class GameObject;
class Text;
class Button;
}  // namespace engine

// The window build's view of a shown ad: a full-screen panel above everything
// that takes every press, a real-time countdown, and a close button.
class UIAdOverlay : public services::IAdOverlay {
public:
    void Show(services::AdFormat format, float seconds, CloseCallback onClose) override;
    void Hide() override;
    bool IsShowing() const override { return showing; }
    void Tick(float unscaledDt) override;

private:
    void Build();
    void Close();

    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> countdown;
    engine::Ref<engine::Button> closeButton;
    CloseCallback onClose;
    float remaining = 0;
    bool showing = false;
    bool closeShown = false;  // the countdown reads "Close"
};
