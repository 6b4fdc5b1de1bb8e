#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "meta/boost_option.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// One card of the boost prompt: picture, title, and its two ways to pay.
class BoostOptionUIManager : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<engine::Image> backColorImage;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Image> adButtonImage;
    engine::Ref<engine::Button> diamondButton;
    engine::Ref<engine::Text> diamondButtonText;
    engine::Ref<engine::Image> diamondButtonImage;
    engine::Ref<engine::CanvasGroup> diamondButtonCanvasGroup;

    BoostOption option;

    void Init(const BoostOption& shown, int diamondCost);
};
