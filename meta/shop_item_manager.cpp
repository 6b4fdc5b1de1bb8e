/*
 * Switches a shop tile between its looks by setting the visibility of all its parts in one call,
 * so nothing from the previous look stays on; parts that are not set are skipped.
 */
#include "meta/shop_item_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void ShopItemManager::Show(bool buy, bool select, bool coin, bool selected, bool price, bool lock) {
    SetShown(buyBtn ? &buyBtn->gameObject() : nullptr, buy);
    SetShown(selectBtn ? &selectBtn->gameObject() : nullptr, select);
    SetShown(coinImage.Get(), coin);
    SetShown(selectedText.Get(), selected);
    SetShown(coinText ? &coinText->gameObject() : nullptr, price);
    SetShown(lockImage.Get(), lock);
}

void ShopItemManager::SetPrice(int price) {
    if (coinText) coinText->SetText(std::to_string(price));
}

// The price's visibility is read before Show overwrites it. A price that is already hidden, for
// instance after Select, therefore stays hidden when the tile is locked.
void ShopItemManager::LockSkin() {
    const bool priceShown = coinText && coinText->gameObject().ActiveSelf();
    Show(false, false, false, false, priceShown, true);
}

void ShopItemManager::Deselect() {
    Show(false, true, false, false, false, false);
}

void ShopItemManager::Select() {
    Show(false, false, false, true, false, false);
}

void ShopItemManager::DisplayImage(uint32_t sprite) {
    if (image) image->SetSprite(sprite);
}
