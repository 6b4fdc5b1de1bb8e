#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "meta/item_detail.h"

// An authored item type of the shop (one tab). Its type id is also the store
// key of its selection, and "all" + the id the key of its bought list.
class ItemsPerTypeScriptableObject {
public:
    std::string itemType;
    uint32_t itemTypeSprite = 0;  // the tab's icon
    engine::Color color{1, 1, 1, 1};
    ItemDetail defaultItem;  // named "default"; every player owns it
    std::vector<ItemDetail> items;
};

using ItemTypePtr = std::shared_ptr<const ItemsPerTypeScriptableObject>;
