#pragma once

#include "engine/core/ref.h"
#include "services/rate_prompt.h"

namespace engine {
class GameObject;
}

// The window build's view of the rating prompt: a small modal panel with five
// stars, "Rate now" and "Later", above the game's screens and under an ad.
class UIRatePrompt : public services::IRatePromptView {
public:
    void Show(CloseCallback onClose) override;
    bool IsShowing() const override { return showing; }

private:
    void Build();
    void Close(bool rated);

    engine::Ref<engine::GameObject> root;
    CloseCallback onClose;
    bool showing = false;
};
