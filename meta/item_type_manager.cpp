/*
 * Fills one shop tab and keeps its selection and its list of bought items in the player's stored
 * preferences. Init reads both keys from the item type, makes a tile for the default item and each
 * other item, then selects the stored item or the default. Later choices arrive through a tile's
 * button or GetNewSkin; both store the name, restyle the old and new tiles and call the selection
 * callback. Ownership is read from the stored list on each query, not cached.
 */
#include "meta/item_type_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "meta/shop_item_manager.h"

bool ItemTypeManager::IsBought(const std::string& boughtList, const std::string& itemName) {
    // The field after the last comma is empty, so an empty name would match any list that ends in
    // one.
    if (itemName.empty()) return false;
    size_t start = 0;
    while (start <= boughtList.size()) {
        size_t end = boughtList.find(',', start);
        if (end == std::string::npos) end = boughtList.size();
        // Compares whole fields: "a,b," gives "a", "b" and a final empty field, and "red" is not
        // found in "darkred,".
        if (boughtList.compare(start, end - start, itemName) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool ItemTypeManager::Owns(const std::string& itemName) const {
    return IsBought(engine::PlayerPrefs::GetString(allSkinStrings), itemName);
}

void ItemTypeManager::Init(ItemTypePtr type, std::function<void()> modifiedSelection) {
    itemsPerScriptableObject = std::move(type);
    details.clear();
    if (!itemsPerScriptableObject) {
        engine::Log::Warning(gameObject().name + ": the shop tab has no item type");
        return;
    }
    const ItemsPerTypeScriptableObject& t = *itemsPerScriptableObject;
    skinString = t.itemType;
    allSkinStrings = GetAllString(skinString);
    currentSkin = engine::PlayerPrefs::GetString(skinString, t.defaultItem.itemName);
    // These are pointers into the item type, valid because itemsPerScriptableObject shares its
    // ownership for as long as they are in use.
    details.push_back(&t.defaultItem);
    for (const ItemDetail& item : t.items)
        details.push_back(&item);
    if (scrollViewPortRect) scrollViewPortRect->SetColor(t.color);
    CreateTiles();
    // Stored before the Select below, so the callback also runs once for the initial selection.
    modifiedSelectionCallback = std::move(modifiedSelection);
    // A stored selection that names no owned item of the type falls back to the default.
    if (!customizeItems.contains(currentSkin) || !Owns(currentSkin)) {
        engine::Log::Warning("Item type " + skinString + ": the stored selection \"" + currentSkin +
                             "\" is not an owned item; \"" + t.defaultItem.itemName + "\" is selected");
        currentSkin = t.defaultItem.itemName;
    }
    // Select writes the name back to the store, so a fallback replaces the stale stored selection
    // for later loads as well.
    Select(currentSkin);
}

void ItemTypeManager::CreateTiles() {
    customizeItems.clear();
    // Leaving here keeps customizeItems empty, so Init finds no known name and falls back to the
    // default item.
    if (!singleShopItem || !scrollViewContent) {
        engine::Log::Warning(gameObject().name + ": the shop tab has no tile template or tile parent");
        return;
    }
    for (const ItemDetail* item : details) {
        engine::GameObject& tile = engine::Instantiate(singleShopItem, scrollViewContent.Get());
        tile.name = item->itemName;
        ShopItemManager* ui = tile.GetComponent<ShopItemManager>();
        // Recorded before the component check: even a tile without a ShopItemManager makes its
        // name known to Init.
        customizeItems[item->itemName] = {item->price, &tile};
        if (auto* rect = tile.GetComponent<engine::RectTransform>()) itemPanelWidth = rect->GetSizeDelta().x;
        if (!ui) continue;
        ui->DisplayImage(item->sprite);
        if (ui->selectBtn) {
            const std::string name = item->itemName;
            ui->selectBtn->onClick.Add([this, name]() { Select(name); }, this);
        }
        // Owned tiles start out deselected; Init marks the selected one after they have been made.
        if (Owns(item->itemName)) {
            ui->Deselect();
        } else {
            ui->SetPrice(item->price);
            ui->LockSkin();
        }
    }
}

// Gives null for an unknown name, a tile that is gone or one without the component, so callers
// test the result.
ShopItemManager* ItemTypeManager::Tile(const std::string& itemName) const {
    auto it = customizeItems.find(itemName);
    if (it == customizeItems.end() || !it->second.gameObject) return nullptr;
    return it->second.gameObject->GetComponent<ShopItemManager>();
}

void ItemTypeManager::Select(const std::string& itemName) {
    engine::Log::Info(itemName);
    // Deselecting comes first because the old and new item may be the same, as in Init; the other
    // order would leave that tile deselected.
    if (ShopItemManager* previous = Tile(currentSkin)) previous->Deselect();
    SelectSkin(itemName);
    if (modifiedSelectionCallback) modifiedSelectionCallback();
}

void ItemTypeManager::SelectSkin(const std::string& itemName) {
    engine::PlayerPrefs::SetString(skinString, itemName);
    if (ShopItemManager* tile = Tile(itemName)) tile->Select();
    currentSkin = itemName;
}

void ItemTypeManager::GetNewSkin(const std::string& itemName) {
    // Each name is stored with its own trailing comma, so "a," becomes "a,b,". A repeated name
    // does no harm to lookups, which stop at the first match.
    engine::PlayerPrefs::SetString(allSkinStrings,
                                   engine::PlayerPrefs::GetString(allSkinStrings) + itemName + ",");
    engine::Log::Info(itemName);
    if (ShopItemManager* previous = Tile(currentSkin)) previous->Deselect();
    SelectSkin(itemName);
    if (modifiedSelectionCallback) modifiedSelectionCallback();
}

std::vector<std::string> ItemTypeManager::SkinsNotBrought() const {
    std::vector<std::string> names;
    const std::string bought = engine::PlayerPrefs::GetString(allSkinStrings);
    // Goes through the item type's details rather than the tiles, so the answer does not depend on
    // tiles having been made.
    for (const ItemDetail* item : details) {
        if (!IsBought(bought, item->itemName)) names.push_back(item->itemName);
    }
    return names;
}

void ItemTypeManager::ActivatePanel() {
    if (scrollView) scrollView->SetActive(true);
}

void ItemTypeManager::DeactivatePanel() {
    if (scrollView) scrollView->SetActive(false);
}
