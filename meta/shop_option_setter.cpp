/*
 * Builds a name-to-item map from the authored item type once, then answers the stored selection by
 * looking its name up there. Start leaves Init to the end of the frame while GetCurrentItemDetail
 * runs it on demand; whichever comes first does the work, and the initialized flag turns the other
 * into a no-op.
 */
#include "meta/shop_option_setter.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"

void ShopOptionSetter::Start() {
    StartCoroutine(InitAtEndOfFrame());
}

engine::Coroutine ShopOptionSetter::InitAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    if (GameConfig::ITEMSHOP) Init();
}

void ShopOptionSetter::Init() {
    if (initialized) return;
    customItems.clear();
    if (itemsScriptableObject) {
        // The default item first, so that an item authored with its name (or a
        // name given twice) never takes the place of the one before it.
        const ItemsPerTypeScriptableObject& type = *itemsScriptableObject;
        // The map holds pointers into the item type's own records, so those records must stay
        // loaded and unmoved while it is in use.
        customItems.emplace(type.defaultItem.itemName, &type.defaultItem);
        for (const ItemDetail& item : type.items) {
            if (!customItems.emplace(item.itemName, &item).second)
                engine::Log::Warning("Item type " + type.itemType + " names \"" + item.itemName +
                                     "\" twice; the first one is used");
        }
    } else {
        engine::Log::Warning(gameObject().name + ": the shop applier has no item type");
    }
    // Set before SetValue: an override that calls GetCurrentItemDetail would otherwise enter Init
    // again without end.
    initialized = true;
    SetValue();
}

const ItemDetail& ShopOptionSetter::GetCurrentItemDetail() {
    static const ItemDetail none;
    if (!initialized) Init();
    if (!itemsScriptableObject) return none;
    const ItemsPerTypeScriptableObject& type = *itemsScriptableObject;
    const std::string selected = engine::PlayerPrefs::GetString(type.itemType, type.defaultItem.itemName);
    auto it = customItems.find(selected);
    if (it != customItems.end()) return *it->second;
    // Only the last reported name is kept, so unknown selections A, A, B, A give three warnings.
    if (reportedSelection != selected) {
        reportedSelection = selected;
        engine::Log::Warning("Item type " + type.itemType + " has no item \"" + selected +
                             "\"; the default item is used");
    }
    return type.defaultItem;
}
