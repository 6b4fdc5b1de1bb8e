#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "meta/items_per_type_scriptable_object.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine
class ShopItemManager;

// A created tile of a shop tab.
struct CustomizeItemUI {
    int price = 0;
    engine::Ref<engine::GameObject> gameObject;
};

// One tab of the shop: the tiles of one item type, which items are owned, and
// which is selected.
class ItemTypeManager : public engine::Behaviour {
public:
    // Authored.
    engine::Ref<engine::GameObject> scrollView;        // shown only while the tab is open
    engine::Ref<engine::Transform> scrollViewContent;  // parent of the tiles
    engine::Ref<engine::Image> scrollViewPortRect;     // takes the type's colour
    engine::Template singleShopItem;                   // the tile

    // Run-time.
    ItemTypePtr itemsPerScriptableObject;
    std::vector<const ItemDetail*> details;  // the default item first, then the items in order
    float itemPanelWidth = 0;
    std::map<std::string, CustomizeItemUI> customizeItems;
    std::string skinString;      // the selection key
    std::string allSkinStrings;  // the bought-list key
    std::string currentSkin;
    std::function<void()> modifiedSelectionCallback;

    void Init(ItemTypePtr type, std::function<void()> modifiedSelection);
    // A tile's select button: the owned item becomes the selection.
    void Select(const std::string& itemName);
    void SelectSkin(const std::string& itemName);
    // Adds the item to the bought list and selects it.
    void GetNewSkin(const std::string& itemName);
    // The names of the tab's items that are not owned, in tile order.
    std::vector<std::string> SkinsNotBrought() const;
    void ActivatePanel();
    void DeactivatePanel();

    // The key of the list of bought items of a type.
    static std::string GetAllString(const std::string& type) { return "all" + type; }
    // Whether a bought list ("a,b,") owns the item: one of its fields is the name exactly.
    static bool IsBought(const std::string& boughtList, const std::string& itemName);

    ShopItemManager* Tile(const std::string& itemName) const;

private:
    void CreateTiles();
    bool Owns(const std::string& itemName) const;
};
