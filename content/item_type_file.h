#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "meta/items_per_type_scriptable_object.h"

// The shop's item types as authored in assets/items/: items.json names the
// type files in tab order; each file gives the type id, its tab, its default
// item and its items (name, price, tile sprite, material).
//
// A type id is also a store key (the selection, and "all" + id for the bought
// list), so it must be letters and digits with at least one lower-case letter
// (the SDK's keys are upper case), and neither it nor "all" + it may be one of
// the game's own keys or another type's key. Item names are the entries of a
// comma-separated list: no commas, none empty, each once per type, and
// "default" only for the default item.
//
// A bad type is left out, a bad item is left out of its type, each with a log
// line naming the file and the field.
std::vector<ItemTypePtr> LoadItemTypes();

// One type from parsed JSON; nullopt when it cannot be a type. errors receives
// every problem, each naming the file and the field.
std::optional<ItemTypePtr> ParseItemType(const std::string& fileName, const nlohmann::json& json,
                                         std::vector<std::string>& errors);

// Why the id cannot be a type's id next to the ids before it ("" when it can).
std::string ItemTypeIdProblem(std::string_view id, const std::vector<std::string>& earlierIds);

// The type with this id, or null.
ItemTypePtr FindItemType(const std::vector<ItemTypePtr>& types, std::string_view id);

// The ids the scenes give their appliers: the people's look and the rope's.
inline constexpr const char* PEOPLE_ITEM_TYPE = "Skin";
inline constexpr const char* ROPE_ITEM_TYPE = "Rope";

// The game's item types, read from the assets folder once (and again when the
// folder changes), so every scene's appliers share them.
const std::vector<ItemTypePtr>& GameItemTypes();
// One of them by id; null, after one log line, when there is none.
ItemTypePtr GameItemType(std::string_view id);
