/*
 * Turns the item type list and the files it names into shared type records with their default item
 * and items. LoadItemTypes hands each file's JSON to ParseItemType, which builds its items through
 * ReadItem; a shared Problems collector gathers messages, and LoadItemTypes logs them. An id is
 * checked twice, alone while parsing and then against the ids already accepted. GameItemTypes
 * caches the finished list for the current assets folder, and GameItemType looks ids up there.
 */
#include "content/item_type_file.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "content/material_json.h"
#include "engine/core/log.h"
#include "engine/graphics/texture_registry.h"
#include "engine/resources/resources.h"
#include "frame/stored_values.h"
#include "frame/strings.h"
#include "meta/item_type_manager.h"

namespace {

using material_json::Problems;

constexpr const char* LIST_FILE = "items/items.json";
// Holds for item names and type ids alike. The messages that refuse a longer one spell out 32, so
// a new value needs new texts there too.
constexpr size_t MAX_NAME = 32;
// More than a shop shows: every item is a tile of its tab, every type a tab.
constexpr size_t MAX_ITEMS = 64;
constexpr size_t MAX_TYPES = 16;

// Exact, case-sensitive match. A type's id and its bought-list key both go through it, so a key
// the game newly stores needs an entry here, or a type could claim it.
bool IsGameKey(std::string_view key) {
    static constexpr std::string_view KEYS[] = {Strings::LEVEL,
                                                Strings::VALUESSET,
                                                Strings::GAMELEVELNAME,
                                                Strings::DIAMONDS,
                                                Strings::USEVIBRATIONSBOOLEAN,
                                                Strings::TOTALNUMBEROFSKINSBOUGHTWITHDIAMONDS};
    return std::find(std::begin(KEYS), std::end(KEYS), key) != std::end(KEYS);
}

uint32_t SpriteField(const nlohmann::json& obj, const char* key, const std::string& field, Problems& p) {
    auto it = obj.find(key);
    if (it == obj.end()) return 0;
    if (!it->is_string()) {
        p.Add(field + "." + key, "must be the name of a sprite");
        return 0;
    }
    return engine::TextureRegistry::FindByName(it->get<std::string>());
}

std::string ItemNameProblem(const std::string& name) {
    if (name.empty()) return "must not be empty";
    if (name.size() > MAX_NAME) return "must be at most 32 characters";
    if (name.find(',') != std::string::npos)
        return "must not hold a comma (the bought list is comma-separated)";
    return {};
}

// One item record; nullopt when it cannot be one.
std::optional<ItemDetail> ReadItem(const nlohmann::json& j, const std::string& field, Problems& p) {
    if (!j.is_object()) {
        p.Add(field, "must be an object");
        return std::nullopt;
    }
    ItemDetail item;
    auto name = j.find("itemName");
    if (name == j.end() || !name->is_string()) {
        p.Add(field + ".itemName", "must be a text");
        return std::nullopt;
    }
    item.itemName = name->get<std::string>();
    if (std::string problem = ItemNameProblem(item.itemName); !problem.empty()) {
        p.Add(field + ".itemName", problem);
        return std::nullopt;
    }
    // A missing price keeps ItemDetail's own default. A price that is present but unreadable drops
    // the item instead of falling back to that default.
    if (auto price = j.find("price"); price != j.end()) {
        const std::optional<int> value = material_json::ReadWhole(*price, 0, StoredValues::MAX_DIAMONDS);
        if (!value) {
            p.Add(field + ".price",
                  "must be a whole number from 0 to " + std::to_string(StoredValues::MAX_DIAMONDS));
            return std::nullopt;
        }
        item.price = *value;
    }
    item.sprite = SpriteField(j, "sprite", field, p);
    // Unlike a bad sprite, a material that cannot be read costs the whole item. The name passed
    // along has already been checked above.
    if (auto m = j.find("material"); m != j.end()) {
        item.itemMaterial = material_json::ReadMaterial(*m, item.itemName, field + ".material", p);
        if (!item.itemMaterial) return std::nullopt;
    }
    return item;
}

}  // namespace

std::string ItemTypeIdProblem(std::string_view id, const std::vector<std::string>& earlierIds) {
    if (id.empty() || id.size() > MAX_NAME) return "must be 1 to 32 characters";
    // The unsigned char parameter matters: isalnum and its relatives are undefined for negative
    // char values, which bytes outside ASCII can be.
    if (!std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); }) ||
        !std::isalpha(static_cast<unsigned char>(id[0])))
        return "must be letters and digits, starting with a letter";
    if (std::none_of(id.begin(), id.end(), [](unsigned char c) { return std::islower(c); }))
        return "must hold a lower-case letter (upper-case keys are the SDK's)";
    const std::string all = ItemTypeManager::GetAllString(std::string(id));
    if (IsGameKey(id) || IsGameKey(all)) return "is one of the game's own store keys";
    for (const std::string& other : earlierIds) {
        if (other == id) return "is the id of an earlier item type";
        // Checks both directions, as either type may come first in the list: after Skin, the id
        // allSkin is refused, and after allSkin, so is Skin.
        if (ItemTypeManager::GetAllString(other) == id || all == other)
            return "would share a store key with item type " + other;
    }
    return {};
}

// The result, not the error list, tells whether the type is usable: a returned type may still have
// left messages about a colour, a sprite or dropped items. A file that is no object, a bad id, a
// bad default item or too many items give nullopt.
std::optional<ItemTypePtr> ParseItemType(const std::string& fileName, const nlohmann::json& json,
                                         std::vector<std::string>& errors) {
    Problems p{fileName, errors};
    if (!json.is_object()) {
        p.Add("(file)", "must be a JSON object");
        return std::nullopt;
    }
    auto type = std::make_shared<ItemsPerTypeScriptableObject>();
    auto id = json.find("itemType");
    if (id == json.end() || !id->is_string()) {
        p.Add("itemType", "must be a text");
        return std::nullopt;
    }
    type->itemType = id->get<std::string>();
    // With no earlier ids this judges the id by itself; clashes with other types are left to
    // LoadItemTypes, which knows them.
    if (std::string problem = ItemTypeIdProblem(type->itemType, {}); !problem.empty()) {
        p.Add("itemType", problem);
        return std::nullopt;
    }
    type->itemTypeSprite = SpriteField(json, "tabSprite", "(type)", p);
    if (auto c = json.find("color"); c != json.end()) {
        if (auto color = material_json::ReadColor(*c, "color", p)) type->color = *color;
    }

    auto def = json.find("defaultItem");
    // A missing default item is replaced by a plain one, while a present but bad one gives nullopt
    // and ends the type.
    std::optional<ItemDetail> defaultItem =
        def != json.end() ? ReadItem(*def, "defaultItem", p) : std::optional<ItemDetail>(ItemDetail{});
    if (!defaultItem) return std::nullopt;  // every player owns it: a type cannot do without
    if (def == json.end()) p.Add("defaultItem", "is missing; a plain default item is used");
    if (defaultItem->itemName != "default") {
        if (def != json.end())
            p.Add("defaultItem.itemName", "must be \"default\"; it is used as \"default\"");
        defaultItem->itemName = "default";
    }
    type->defaultItem = std::move(*defaultItem);

    auto items = json.find("items");
    // Without a usable list the type still stands, with its default item alone.
    if (items == json.end() || !items->is_array()) {
        p.Add("items", "must be a list of items");
        return type;
    }
    if (items->size() > MAX_ITEMS) {
        p.Add("items", "has " + std::to_string(items->size()) + " entries; at most " +
                           std::to_string(MAX_ITEMS) + "; the item type is left out");
        return std::nullopt;
    }
    // Starting with the reserved name makes a listed item called default fail as a duplicate. Of
    // two items with the same name the first stays.
    std::set<std::string> names{"default"};
    for (size_t i = 0; i < items->size(); ++i) {
        const std::string field = "items[" + std::to_string(i) + "]";
        std::optional<ItemDetail> item = ReadItem((*items)[i], field, p);
        if (!item) continue;
        if (!names.insert(item->itemName).second) {
            p.Add(field + ".itemName", "\"" + item->itemName + "\" is taken; the item is left out");
            continue;
        }
        type->items.push_back(std::move(*item));
    }
    return type;
}

std::vector<ItemTypePtr> LoadItemTypes() {
    std::vector<ItemTypePtr> types;
    auto index = engine::Resources::LoadJson(LIST_FILE);
    // The object test has to precede the lookup, because operator[] with a text key throws on a
    // list or a number.
    if (!index || !index->is_object() || !(*index)["itemTypes"].is_array()) {
        engine::Log::Error(std::string(LIST_FILE) +
                           ": must list the item type files under \"itemTypes\"; the "
                           "shop has nothing to sell");
        return types;
    }
    if (const size_t n = (*index)["itemTypes"].size(); n > MAX_TYPES) {
        engine::Log::Error(std::string(LIST_FILE) + ": itemTypes: has " + std::to_string(n) +
                           " entries; at most " + std::to_string(MAX_TYPES) +
                           "; the shop has nothing to sell");
        return types;
    }
    std::vector<std::string> ids;
    for (const auto& entry : (*index)["itemTypes"]) {
        if (!entry.is_string() || !engine::Resources::IsSafeRelativePath(entry.get<std::string>())) {
            engine::Log::Error(std::string(LIST_FILE) +
                               ": itemTypes: each entry must be a file name under items/");
            continue;
        }
        const std::string file = "items/" + entry.get<std::string>();
        auto json = engine::Resources::LoadJson(file);
        if (!json) {
            engine::Log::Error(file + ": cannot be read; the item type is left out");
            continue;
        }
        std::vector<std::string> errors;
        auto type = ParseItemType(file, *json, errors);
        for (const std::string& e : errors)
            engine::Log::Error(e);
        if (!type) continue;
        if (std::string problem = ItemTypeIdProblem((*type)->itemType, ids); !problem.empty()) {
            engine::Log::Error(file + ": itemType: " + problem + "; the item type is left out");
            continue;
        }
        // Added after acceptance: a file left out does not block its id for a later one.
        ids.push_back((*type)->itemType);
        types.push_back(*type);
    }
    return types;
}

ItemTypePtr FindItemType(const std::vector<ItemTypePtr>& types, std::string_view id) {
    for (const ItemTypePtr& t : types) {
        if (t && t->itemType == id) return t;
    }
    return nullptr;
}

// The root folder is the cache key. A failed load is kept as an empty list and not tried again
// until the folder changes. A reload assigns new contents to the same vector, so hold on to an
// ItemTypePtr, not to references or iterators into the list.
const std::vector<ItemTypePtr>& GameItemTypes() {
    static std::string loadedFrom;
    static bool loaded = false;
    static std::vector<ItemTypePtr> types;
    if (!loaded || loadedFrom != engine::Resources::Root()) {
        types = LoadItemTypes();
        loadedFrom = engine::Resources::Root();
        loaded = true;
    }
    return types;
}

ItemTypePtr GameItemType(std::string_view id) {
    ItemTypePtr type = FindItemType(GameItemTypes(), id);
    static std::set<std::string, std::less<>> reported;
    // The id enters the set just when the lookup fails, so a repeated request for an unknown type
    // logs once per id.
    if (!type && reported.insert(std::string(id)).second)
        engine::Log::Error(std::string(LIST_FILE) + ": no item type \"" + std::string(id) +
                           "\"; what it dresses keeps its own look");
    return type;
}
