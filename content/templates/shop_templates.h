#pragma once

#include "engine/core/template.h"

// The screens' repeated parts: a shop tile, a shop tab button and a boost card.
namespace templates {

// A tile of a shop tab (ShopItemManager): the item's picture on a card, a
// lock, a "Selected" label, and a select button over the whole tile.
engine::Template ShopTile();

// A tab button of the shop: a coloured button (its first image) with the
// type's icon (its second).
engine::Template ShopTabButton();

// A card of the boost prompt (BoostOptionUIManager): picture, title, the
// advertisement button and the diamond button.
engine::Template BoostCard();

}  // namespace templates
