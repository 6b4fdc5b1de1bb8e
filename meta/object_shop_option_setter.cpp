/*
 * Makes the items' objects once, then switches between them by toggling which one is active. Init
 * fills a map keyed by item name, and SetValue looks the current item up in it. Either may be
 * called first, since SetValue runs Init when needed.
 */
#include "meta/object_shop_option_setter.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/renderer.h"

void ObjectShopOptionSetter::Init() {
    if (initialized) return;
    customObjects.clear();
    if (itemsScriptableObject) {
        const ItemsPerTypeScriptableObject& type = *itemsScriptableObject;
        auto make = [this](const ItemDetail& item) {
            // The first item with a given name wins, and the default item is made before the list,
            // so a repeat of it there adds no second instance.
            if (!item.itemPrefab || customObjects.contains(item.itemName)) return;
            engine::GameObject& instance = engine::Instantiate(item.itemPrefab, &transform());
            instance.transform().SetPosition(transform().GetPosition());
            instance.transform().SetRotation(engine::Quaternion(1, 0, 0, 0));
            customObjects[item.itemName] = &instance;
        };
        make(type.defaultItem);
        for (const ItemDetail& item : type.items)
            make(item);
    }
    ShopOptionSetter::Init();  // ends with SetValue
}

void ObjectShopOptionSetter::SetValue() {
    // Returning here is enough, because Init finishes by calling SetValue again.
    if (!initialized) {
        Init();
        return;
    }
    const ItemDetail& item = GetCurrentItemDetail();
    if (engine::Renderer* renderer = mesh.Get(); renderer && item.itemMaterial)
        renderer->SetSharedMaterial(item.itemMaterial);
    for (auto& [name, instance] : customObjects) {
        if (instance) instance->SetActive(false);
    }
    // An item without a prefab has no map entry, so selecting it leaves every instance hidden.
    auto it = customObjects.find(item.itemName);
    if (it != customObjects.end() && it->second) it->second->SetActive(true);
}
