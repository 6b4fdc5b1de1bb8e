#pragma once

#include <string>
#include <vector>

#include "app/assetgen/sprites.h"

namespace assetgen {

// The shop's, the boost prompt's and the win panel's own pictures: tab and
// button icons, the boost cards, the next-unlock pictures and their
// silhouettes, the rope skins' texture.
std::vector<Sprite> MakeShopSprites();

// The tile picture of every item of every item type listed in
// <assetsDir>/items/items.json, drawn in the type's art ("person" or "rope")
// in the item's colour (its "tileColor", else its material's colour). Problems
// go to `errors`, one line each, and leave that picture out.
std::vector<Sprite> MakeItemSprites(const std::string& assetsDir, std::vector<std::string>& errors);

}  // namespace assetgen
