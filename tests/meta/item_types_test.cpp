// The shop's item types as data, and the appliers that dress the scene in the
// selected items.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/item_type_file.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "meta/item_type_manager.h"
#include "meta/material_shop_option_setter.h"
#include "meta/object_shop_option_setter.h"
#include "tests/support/game_launch.h"
#include "tests/support/harness.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

// Gives back the complaints alone and drops the parsed type. The text has to be well-formed JSON,
// since parse throws before ParseItemType is reached.
std::vector<std::string> Problems(const std::string& json) {
    std::vector<std::string> errors;
    ParseItemType("items/t.json", nlohmann::json::parse(json), errors);
    return errors;
}

// A substring is enough, so the tests pin the file, the field and the key words without fixing the
// whole message.
bool Mentions(const std::vector<std::string>& errors, const std::string& text) {
    for (const std::string& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

TEST(ItemTypeFile, TypeIdsMustBeStoreKeysOfTheirOwn) {
    // The list earlier holds the ids of types accepted before this one, which the new id must not
    // clash with.
    struct Case {
        const char* id;
        std::vector<std::string> earlier;
        bool ok;
        const char* why;
    };
    // A type keeps its selection in the player's store under its id and its bought list under
    // "all" plus the id. An id must therefore avoid the game's own keys and the SDK's, and "Skin"
    // and "allSkin" cannot stand together in either order: the bought list of the first is the
    // selection of the second.
    const Case cases[] = {
        {"Skin", {}, true, "a plain id"},
        {"Hat2", {"Skin"}, true, "beside another"},
        {"level", {}, false, "would overwrite the stored level"},
        {"diamonds", {}, false, "would overwrite the wallet"},
        {"valuesSet", {}, false, "would overwrite the first-run mark"},
        {"SKIN", {}, false, "upper case only, as the SDK's keys are"},
        {"VIBRATION1", {}, false, "an SDK key"},
        {"my skin", {}, false, "a space"},
        {"2Skin", {}, false, "starts with a digit"},
        {"", {}, false, "empty"},
        {"Skin", {"Skin"}, false, "twice"},
        {"allSkin", {"Skin"}, false, "its selection would be the other's bought list"},
        {"Skin", {"allSkin"}, false, "its bought list would be the other's selection"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + ": " + c.why);
        // An empty answer means the id is accepted; otherwise the text says why not and is printed
        // if the case fails.
        EXPECT_EQ(ItemTypeIdProblem(c.id, c.earlier).empty(), c.ok) << ItemTypeIdProblem(c.id, c.earlier);
    }
}

TEST(ItemTypeFile, ABadItemIsLeftOutWithTheFileAndFieldAndTheRestLoads) {
    std::vector<std::string> errors;
    // Of the eight entries only the first and the last are good. Errors name an entry by its place
    // in the file, while the loaded list closes the gaps: "gold" is entry 7 here but becomes
    // t.items[1].
    auto type = ParseItemType("items/t.json", nlohmann::json::parse(R"({
        "itemType": "Hat",
        "defaultItem": {"itemName": "plain"},
        "items": [
            {"itemName": "red", "price": 10, "material": {"color": [1, 0, 0]}},
            {"itemName": "red", "price": 20},
            {"itemName": "a,b"},
            {"itemName": "default"},
            {"itemName": "", "price": 5},
            {"itemName": "blue", "price": -1},
            {"itemName": "green", "material": {"shader": "Glass"}},
            {"itemName": "gold", "price": 30}
        ]})"),
                              errors);
    ASSERT_TRUE(type);
    const ItemsPerTypeScriptableObject& t = **type;
    // The file called it "plain". The name is replaced and the change reported, and the type still
    // loads.
    EXPECT_EQ(t.defaultItem.itemName, "default") << "the default item is always \"default\"";
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[0].itemName, "red");
    EXPECT_EQ(t.items[0].price, 10) << "a second \"red\" does not take the first one's place";
    ASSERT_TRUE(t.items[0].itemMaterial);
    EXPECT_EQ(t.items[0].itemMaterial->color(), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(t.items[1].itemName, "gold");
    EXPECT_TRUE(Mentions(errors, "items/t.json: defaultItem.itemName"));
    EXPECT_TRUE(Mentions(errors, "items[1].itemName"));
    // The bought list is one string of names separated by commas, so "a,b" would read back as two
    // items.
    EXPECT_TRUE(Mentions(errors, "items[2].itemName: must not hold a comma"));
    EXPECT_TRUE(Mentions(errors, "items[3].itemName"));
    EXPECT_TRUE(Mentions(errors, "items[4].itemName"));
    EXPECT_TRUE(Mentions(errors, "items[5].price"));
    EXPECT_TRUE(Mentions(errors, "items[6].material.shader"));

    // A bad id costs the whole type, unlike a bad item, which costs only itself.
    EXPECT_FALSE(ParseItemType("items/t.json", nlohmann::json::parse(R"({"itemType": "level"})"), errors));
    EXPECT_TRUE(
        Mentions(Problems(R"({"itemType": "diamonds", "items": []})"), "itemType: is one of the game's"));
}

// A hostile items folder: whatever the files hold, the shop loads without a
// crash; a bad type file is left out and a bad item is left out of its type,
// each with a line naming the file and the field.
TEST(ItemTypeFile, HostileFilesAreLeftOutNamingTheFileAndField) {
    namespace fs = std::filesystem;
    // The process id keeps test programs running at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("rs_hostile_items_" + std::to_string(::getpid()));
    // The shipped skins serve as the good file that the cases damage. They hold eight items, so 8
    // is the count expected wherever the type survives.
    const std::string skins = [] {
        std::ifstream in(fs::path(ROPESLIDE_ASSETS_DIR) / "items" / "skins.json");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();
    // Nesting this deep would exhaust the stack of a parser that recursed without a limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // Adds one item after the eight good ones, which is why the messages speak of items[8].
    auto withItem = [&](const std::string& item) {
        nlohmann::json type = nlohmann::json::parse(skins);
        type["items"].push_back(nlohmann::json::parse(item));
        return type.dump();
    };
    struct Case {
        const char* name;
        std::string list;  // items.json
        std::string type;  // items/t.json, which the list may name
        size_t types;      // types loaded
        size_t items;      // items of the first type
        const char* message;
    };
    // The two large prices test narrowing. 4294967306 is 2^32 + 10 and would turn into a cheap 10
    // if cut to 32 bits; 18446744073709551615 is 2^64 - 1 and would become -1 as a signed 64-bit
    // number. Both have to be refused by range, with the other eight items kept.
    const Case cases[] = {
        {"a good type", R"({"itemTypes": ["t.json"]})", skins, 1, 8, ""},
        {"list truncated", R"({"itemTypes": ["t.js)", skins, 0, 0, "items/items.json at line 1, column"},
        {"list nested too deep", R"({"itemTypes": )" + deep + "}", skins, 0, 0,
         "nested deeper than 64 levels"},
        {"list of the wrong type", R"({"itemTypes": {"t": "t.json"}})", skins, 0, 0,
         "must list the item type files"},
        {"entry outside the folder", R"({"itemTypes": ["../themes/snow.json", null]})", skins, 0, 0,
         "itemTypes: each entry must be a file name under items/"},
        {"unknown file", R"({"itemTypes": ["missing.json", "t.json"]})", skins, 1, 8,
         "items/missing.json: cannot be read"},
        {"the same file twice", R"({"itemTypes": ["t.json", "t.json"]})", skins, 1, 8,
         "items/t.json: itemType: is the id of an earlier item type"},
        {"type truncated", R"({"itemTypes": ["t.json"]})", skins.substr(0, skins.size() / 2), 0, 0,
         "items/t.json: cannot be read"},
        {"type with a number beyond a double", R"({"itemTypes": ["t.json"]})",
         R"({"big": 1e999, )" + skins.substr(skins.find('{') + 1), 0, 0, "number overflow parsing '1e999'"},
        {"price beyond an int", R"({"itemTypes": ["t.json"]})",
         withItem(R"({"itemName": "cheap", "price": 4294967306})"), 1, 8,
         "items[8].price: must be a whole number"},
        {"price beyond int64", R"({"itemTypes": ["t.json"]})",
         withItem(R"({"itemName": "cheap", "price": 18446744073709551615})"), 1, 8, "items[8].price"},
        {"price as text", R"({"itemTypes": ["t.json"]})", withItem(R"({"itemName": "cheap", "price": "10"})"),
         1, 8, "items[8].price"},
        {"item of the wrong type", R"({"itemTypes": ["t.json"]})", withItem("[1]"), 1, 8,
         "items[8]: must be an object"},
        {"too many items", R"({"itemTypes": ["t.json"]})",
         [&] {
             // 8 + 60 = 68 entries, over the limit of 64. The type is refused whole, not cut down
             // to the first 64.
             nlohmann::json type = nlohmann::json::parse(skins);
             for (int i = 0; i < 60; ++i)
                 type["items"].push_back({{"itemName", "x" + std::to_string(i)}});
             return type.dump();
         }(),
         0, 0, "items/t.json: items: has 68 entries; at most 64"},
        {"too many types",
         R"({"itemTypes": [)" +
             [] {
                 // Seventeen entries, one over the limit. The count alone refuses the list,
                 // although each entry names a file that is there and good.
                 std::string list;
                 for (int i = 0; i < 17; ++i)
                     list += std::string(i ? ", " : "") + "\"t.json\"";
                 return list;
             }() +
             "]}",
         skins, 0, 0, "items/items.json: itemTypes: has 17 entries; at most 16"},
        {"unknown shader", R"({"itemTypes": ["t.json"]})",
         withItem(R"({"itemName": "glass", "material": {"shader": "Glass"}})"), 1, 8,
         "items[8].material.shader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from an empty folder, so no file of the case before can be picked up.
        fs::remove_all(root);
        fs::create_directories(root / "items");
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before LoadItemTypes reads it.
        std::ofstream(root / "items" / "items.json") << c.list;
        std::ofstream(root / "items" / "t.json") << c.type;
        engine::Resources::SetRoot(root.string());
        // A new harness for each case, so that a line logged by an earlier one cannot satisfy the
        // check below.
        testing_support::Harness h;
        const std::vector<ItemTypePtr> types = LoadItemTypes();
        EXPECT_EQ(types.size(), c.types);
        // With no type loaded there is no first one to look into, so the item count of such a case
        // is not compared.
        if (!types.empty()) {
            EXPECT_EQ(types[0]->items.size(), c.items);
        }
        // An empty message, as in the good case, leaves the log unchecked.
        if (*c.message) {
            EXPECT_TRUE(h.log.Contains(c.message)) << "no line says \"" << c.message << "\"";
        }
    }
    // The root is shared by the whole process, so it is pointed back at the real assets before the
    // temporary folder goes.
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    fs::remove_all(root);
}

TEST(ItemTypeFile, TheGameHasTheSkinsAndTheRopesWithADefaultAndEightItemsEach) {
    GameLaunch::ResetRun();
    engine::LogCapture log;
    const std::vector<ItemTypePtr> types = LoadItemTypes();
    // Problems with these files are logged with their path, which starts with "items/", so the
    // absence of that text means no complaint.
    EXPECT_FALSE(log.Contains("items/")) << "the shipped item files load without a problem";
    for (const char* id : {PEOPLE_ITEM_TYPE, ROPE_ITEM_TYPE}) {
        SCOPED_TRACE(id);
        ItemTypePtr t = FindItemType(types, id);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->defaultItem.itemName, "default");
        EXPECT_FALSE(t->defaultItem.itemMaterial) << "the default leaves the level's theme";
        EXPECT_GE(t->items.size(), 8u);
        for (const ItemDetail& item : t->items)
            EXPECT_TRUE(item.itemMaterial) << item.itemName;
    }
}

TEST(BoughtList, AnItemIsOwnedWhenAFieldIsItsNameExactly) {
    struct Case {
        const char* list;
        const char* name;
        bool owned;
    };
    // Fields are compared whole and by case: "re" and "redd" do not match "red", nor does "Red".
    // The comma at the end is optional. It does not make the empty name owned, and an empty list
    // does not own even the default.
    const Case cases[] = {
        {"default,red,", "default", true},
        {"default,red,", "red", true},
        {"default,red,", "re", false},
        {"default,red,", "redd", false},
        {"default,red,", "", false},
        {"default,red", "red", true},
        {"", "default", false},
        {"default,Red,", "red", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " / " + c.name);
        EXPECT_EQ(ItemTypeManager::IsBought(c.list, c.name), c.owned);
    }
}

// A type of three items: the default with no material, and two coloured ones.
ItemTypePtr Hats() {
    auto t = std::make_shared<ItemsPerTypeScriptableObject>();
    // Also the key under which the tests below store the selected hat.
    t->itemType = "Hat";
    t->defaultItem.itemName = "default";
    for (const char* name : {"red", "blue"}) {
        ItemDetail d;
        d.itemName = name;
        // Both materials are the same red, even the one named "blue", so tests have to tell the
        // items apart by name or by object and not by colour.
        d.itemMaterial = engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color(1, 0, 0, 1), name);
        // The prefab is a name with a function that would fill in the new object. Here it adds
        // nothing, since only the object's existence, place and active state are tested.
        d.itemPrefab = {name, [](engine::GameObject&) {}};
        t->items.push_back(d);
    }
    // The default has an object but no material: an object applier gets three objects to switch
    // between, while a material applier leaves the renderer as it was.
    t->defaultItem.itemPrefab = {"default", [](engine::GameObject&) {}};
    return t;
}

// The test library builds a new fixture for each test, so the world, the log and the hats are not
// shared between tests. They are shared by the cases within one, whose bodies pile up in the same
// world.
class Appliers : public ::testing::Test {
protected:
    void SetUp() override { GameLaunch::ResetRun(); }
    testing_support::Harness h;
    ItemTypePtr hats = Hats();

    engine::MeshRenderer& Renderer(const engine::MaterialPtr& own) {
        auto& r = h.world.CreateGameObject("Body").AddComponent<engine::MeshRenderer>();
        r.SetSharedMaterial(own);
        return r;
    }
};

TEST_F(Appliers, TheStoredSelectionIsAppliedAtTheEndOfTheFirstFrameAndAnUnknownOneIsTheDefault) {
    // Kept so that the check below can compare pointers: the renderer must still hold this very
    // object, not an equal one.
    const engine::MaterialPtr own = engine::MakeMaterial(engine::ShaderKind::Lit);
    struct Case {
        const char* stored;  // nullptr: a fresh store
        const char* expected;
        bool keepsOwnLook;
        bool reported;
    };
    // A missing key and a stored empty string differ. The first is a player who has not chosen and
    // gets the default silently; the second is a name that no item has and is reported.
    const Case cases[] = {
        {nullptr, "default", true, false},
        {"blue", "blue", false, false},
        {"green", "default", true, true},  // not an item of the type
        {"", "default", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "fresh");
        // Clears the choice of the case before, without which the nullptr case would not be a
        // fresh store.
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString("Hat", c.stored);
        engine::MeshRenderer& body = Renderer(own);
        auto& applier = body.gameObject().AddComponent<MaterialShopOptionSetter>();
        // The items and the mesh must be in place before the frame runs, because the applier sets
        // itself up during it without a call from the test.
        applier.itemsScriptableObject = hats;
        applier.mesh = &body;
        // The harness outlives the case, so the count below has to start from nothing.
        h.log.Clear();
        h.Frames(1);
        EXPECT_TRUE(applier.IsInitialized());
        EXPECT_EQ(applier.GetCurrentItemDetail().itemName, c.expected);
        EXPECT_EQ(body.sharedMaterial() == own, c.keepsOwnLook);
        EXPECT_EQ(h.log.Count("has no item"), c.reported ? 1 : 0) << "reported once, not at every read";
        // Reads the item once more; the count must stay where it was.
        applier.GetCurrentItemDetail();
        EXPECT_EQ(h.log.Count("has no item"), c.reported ? 1 : 0);
    }
}

TEST_F(Appliers, WithoutARendererNothingIsDressedButTheItemIsStillKnownAndATiledOneTilesItsOwnCopy) {
    PlayerPrefs::SetString("Hat", "red");
    auto& loose = h.world.CreateGameObject("Loose").AddComponent<MaterialShopOptionSetter>();
    loose.itemsScriptableObject = hats;
    // Called by hand with no frame run and no mesh set: the applier has to look up the item
    // without touching a renderer.
    loose.SetValue();
    EXPECT_EQ(loose.GetCurrentItemDetail().itemName, "red");

    engine::MeshRenderer& rope = Renderer(engine::MakeMaterial(engine::ShaderKind::Lit));
    auto& tiled = rope.gameObject().AddComponent<MaterialShopOptionSetter>();
    tiled.itemsScriptableObject = hats;
    tiled.mesh = &rope;
    tiled.changeTiling = true;
    tiled.SetValue();
    // The scale is 1 by 3 and the offset 0. The item's own material still has 1 by 1, so the
    // applier must have tiled a copy; writing to the shared one would stretch every other user of
    // the item.
    EXPECT_EQ(rope.sharedMaterial()->GetTextureScaleOffset("_MainTex"), engine::Vector4(1, 3, 0, 0));
    EXPECT_EQ(hats->items[0].itemMaterial->GetTextureScaleOffset("_MainTex"), engine::Vector4(1, 1, 0, 0))
        << "the item's shared material keeps its own tiling";
    // The copy carries over the look of the item and differs only in its tiling.
    EXPECT_EQ(rope.sharedMaterial()->color(), engine::Color(1, 0, 0, 1));
}

TEST_F(Appliers, AnObjectApplierKeepsExactlyTheSelectedItemsObjectActive) {
    engine::GameObject& root = h.world.CreateGameObject("Showcase");
    // Moved off the origin so that the position check below can tell an object placed at the
    // applier from one left at zero.
    root.transform().SetPosition({3, 0, 0});
    auto& applier = root.AddComponent<ObjectShopOptionSetter>();
    applier.itemsScriptableObject = hats;
    // Collects each active name, not just the first, so an old object left on beside the new one
    // fails the comparison.
    auto active = [&applier] {
        std::vector<std::string> names;
        for (auto& [name, object] : applier.customObjects)
            if (object && object->ActiveSelf()) names.push_back(name);
        return names;
    };
    applier.SetValue();  // sets up on demand
    ASSERT_EQ(applier.customObjects.size(), 3u);
    EXPECT_EQ(active(), std::vector<std::string>{"default"});
    EXPECT_EQ(applier.customObjects["red"]->transform().GetPosition(), engine::Vector3(3, 0, 0));
    // SetValue reads the store again at each call, so a new choice takes effect on the objects
    // that already exist: "default" is switched off and "blue" on.
    PlayerPrefs::SetString("Hat", "blue");
    applier.SetValue();
    EXPECT_EQ(active(), std::vector<std::string>{"blue"});
    applier.Init();  // once only: no second set of objects
    // One child each for default, red and blue; a second set would make six.
    EXPECT_EQ(root.transform().ChildCount(), 3);
}

}  // namespace
