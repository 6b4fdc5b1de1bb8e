#pragma once

#include <cstdint>
#include <string>

#include "engine/core/template.h"
#include "engine/graphics/material.h"

// One item of the shop, as authored.
struct ItemDetail {
    std::string itemName;  // unique within its item type; the default item's is "default"
    int price = 0;         // the price on its tile
    uint32_t sprite = 0;   // the tile picture (texture registry id)
    // What the appliers put on a scene object. An item without a material
    // leaves the object the look it has (the default items do: the level's
    // colour theme).
    engine::MaterialPtr itemMaterial;
    engine::Template itemPrefab;  // unset for items that are only a material
};
