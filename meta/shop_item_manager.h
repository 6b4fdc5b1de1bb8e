#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

// One tile of a shop tab and its three looks: locked, owned and selected.
class ShopItemManager : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::Button> buyBtn;
    engine::Ref<engine::Button> selectBtn;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::GameObject> selectedText;
    engine::Ref<engine::GameObject> coinImage;
    engine::Ref<engine::GameObject> lockImage;
    engine::Ref<engine::Image> image;

    // Locked: the price text holds the price; its visibility is as authored.
    void SetPrice(int price);
    void LockSkin();
    // Owned: only the select button.
    void Deselect();
    // Selected: only the selected label.
    void Select();
    void DisplayImage(uint32_t sprite);

private:
    void Show(bool buy, bool select, bool coin, bool selected, bool price, bool lock);
};
