#pragma once

#include <string>

// An authored item-type asset of the shop; its type id is also its selection key.
class ItemsPerTypeScriptableObject {
public:
    std::string itemType;
};
