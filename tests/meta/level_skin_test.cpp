// The selected items dress a real level: the crowd, the people waiting on the
// ledge and at a pickup, the rope and the tower; the level's diamond counter.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "battle/tower.h"
#include "battle/tower_part.h"
#include "content/item_type_file.h"
#include "crowd/person_platform_manager.h"
#include "crowd/single_person_adder.h"
#include "engine/core/time.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/tube_renderer.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/text.h"
#include "frame/game_config.h"
#include "meta/diamond_saver.h"
#include "render/color_manager.h"
#include "render/instancing_group.h"
#include "render/instancing_manager.h"
#include "tests/meta/shop_fixture.h"

using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

// Level 1's course with a pickup on it, as stored level 2 (so play begins at once).
void CourseWithAPickup(engine::World& w) {
    // The name field and the key given to RegisterLevel are both "2", matching the level number
    // that the tests store in the preferences before launching. The pickups entry is an array of
    // positions, here a single one at (4, 2, 0).
    nlohmann::json course = LevelOneCourse();
    course["name"] = "2";
    course["pickups"] = nlohmann::json::array({nlohmann::json::array({4.0, 2.0, 0.0})});
    GameLaunch::RegisterLevel(w, "2", course.dump());
}

// A name that isn't in the list yields the type's default item instead of a failure, so a misspelt
// name in a test would quietly compare the level against the default look.
const ItemDetail& Item(const char* type, const char* name) {
    ItemTypePtr t = GameItemType(type);
    for (const ItemDetail& item : t->items)
        if (item.itemName == name) return item;
    return t->defaultItem;
}

// Looks are chosen through stored preferences, so a test calls Select before it builds its
// GameLaunch; LedgeLook and Rope read the scene and need a level that is already playing.
class LevelSkins : public ::testing::Test {
protected:
    void SetUp() override {
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 2);
    }
    // GameConfig's settings are static and outlive a test. Without this, the ITEMSHOP = false of
    // the last case below would carry over into whichever test runs next.
    void TearDown() override { GameConfig::ResetDefaults(); }

    // Writes two keys: the selected name under the type, and the owned items under "all" plus the
    // type, as a list with a comma after each name. Choosing "purple" stores "purple" and
    // "default,purple,".
    static void Select(const char* type, const char* name) {
        PlayerPrefs::SetString(type, name);
        PlayerPrefs::SetString(std::string("all") + type, std::string("default,") + name + ",");
    }
    static engine::MaterialPtr LedgeLook() {
        auto* proxy = engine::FindObjectOfType<PersonPlatformManager>();
        return proxy->GetComponent<engine::SkinnedMeshRenderer>()->sharedMaterial();
    }
    // Looked up by object name on each call and dereferenced unchecked, so an object called "Rope"
    // with a TubeRenderer has to be in the scene.
    static engine::Renderer& Rope() {
        return *engine::GameObject::Find("Rope")->GetComponent<engine::TubeRenderer>();
    }
};

TEST_F(LevelSkins, TheSelectedSkinAndRopeDressTheLevel) {
    Select(PEOPLE_ITEM_TYPE, "purple");
    Select(ROPE_ITEM_TYPE, "gold");
    GameLaunch launch(CourseWithAPickup);
    ASSERT_TRUE(launch.UntilPlaying());
    launch.h.Frames(2);
    const ItemDetail& purple = Item(PEOPLE_ITEM_TYPE, "purple");
    const ItemDetail& gold = Item(ROPE_ITEM_TYPE, "gold");

    InstancingManager& crowd = *InstancingManager::Instance;
    // This compares material pointers, not colours: the four groups must share the item's own
    // material. A copy with the same colour would fail here, unlike the rope below, which is
    // compared by its values.
    for (InstancingGroup* g : {crowd.swingPeople, crowd.idlePeople, crowd.runPeople, crowd.dancePeople})
        EXPECT_EQ(g->objMat, purple.itemMaterial) << g->gameObject().name;
    EXPECT_EQ(crowd.swingPeople->outlineMaterial,
              ColorManager::Instance->FindMaterial(ColoredObjectNames::PersonOutline))
        << "the outline stays the theme's";
    EXPECT_EQ(LedgeLook(), purple.itemMaterial);
    EXPECT_EQ(engine::FindObjectOfType<SinglePersonAdder>()->normalMaterial, purple.itemMaterial);

    // The rope wears its own copy of the skin, tiled along its length, and tints from there.
    EXPECT_EQ(Rope().sharedMaterial()->color(), gold.itemMaterial->color());
    // The first two numbers are the texture's scale and the last two its offset: once across,
    // three times along, with no shift.
    EXPECT_EQ(Rope().sharedMaterial()->GetTextureScaleOffset("_MainTex"), engine::Vector4(1, 3, 0, 0));
    EXPECT_EQ(Rope().sharedMaterial()->GetTexture("_MainTex"), gold.itemMaterial->GetTexture("_MainTex"));

    // A second after its set-up, the tower's floors fill in the skin's colour.
    Tower& tower = *engine::FindObjectOfType<Tower>();
    // Fatal, because the next check reads the first part; on an empty tower the loop further down
    // would also pass without checking anything.
    ASSERT_FALSE(tower.towerParts.empty());
    // Read only two frames into play, while the fill has yet to happen. It proves that the
    // equality checked after 1.1 seconds comes from the timed change and was not there from the
    // start.
    EXPECT_NE(tower.towerParts[0]->mat->GetColor("_FillColor"), purple.itemMaterial->color());
    launch.h.Seconds(1.1);
    for (const auto& part : tower.towerParts)
        EXPECT_EQ(part->mat->GetColor("_FillColor"), purple.itemMaterial->color());
}

// Two routes to the theme's look: default items chosen with the shop on, and a purple skin with a
// gold rope still stored but the shop off. The second shows that a stored selection has no effect
// once ITEMSHOP is false.
TEST_F(LevelSkins, TheDefaultsAndAGameWithoutTheShopKeepTheThemesLook) {
    struct Case {
        const char* name;
        bool itemShop;
        const char* skin;
    };
    const Case cases[] = {{"default items", true, "default"}, {"no item shop", false, "purple"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once per test, not once per case, so its steps are repeated here before the
        // second launch. ITEMSHOP and the selections follow, and must be set before GameLaunch is
        // built.
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 2);
        GameConfig::ITEMSHOP = c.itemShop;
        Select(PEOPLE_ITEM_TYPE, c.skin);
        Select(ROPE_ITEM_TYPE, c.itemShop ? "default" : "gold");
        GameLaunch launch(CourseWithAPickup);
        ASSERT_TRUE(launch.UntilPlaying());
        // Past the one-second wait of the tower's fill, so a skin colour wrongly applied late
        // would be caught too.
        launch.h.Seconds(1.1);
        const ColorManager& theme = *ColorManager::Instance;
        const engine::MaterialPtr person = theme.FindMaterial(ColoredObjectNames::Person);
        // Without this stop, a missing theme material could equal a missing material on the crowd,
        // and the comparisons below would pass on two nulls.
        ASSERT_TRUE(person);
        EXPECT_EQ(InstancingManager::Instance->runPeople->objMat, person);
        EXPECT_EQ(LedgeLook(), person);
        EXPECT_EQ(engine::FindObjectOfType<SinglePersonAdder>()->normalMaterial, person);
        EXPECT_EQ(Rope().sharedMaterial()->color(), theme.FindMaterial(ColoredObjectNames::Rope)->color());
        const TowerPart& floor = *engine::FindObjectOfType<Tower>()->towerParts[0];
        EXPECT_EQ(floor.mat->GetColor("_FillColor"),
                  theme.FindMaterial(ColoredObjectNames::Tower)->GetColor("_FillColor"));
    }
}

// Follows the shown and the stored amount separately: 10 stored, 20 earned and shown as 30 while
// 10 stays stored, then a price of 4 taken from the stored 10.
TEST_F(LevelSkins, TheLevelsDiamondCounterCountsUpToWhatIsEarnedAndDropsAtOnce) {
    PlayerPrefs::SetInt("diamonds", 10);
    GameLaunch launch(CourseWithAPickup);
    ASSERT_TRUE(launch.UntilPlaying());
    DiamondSaver& wallet = *engine::FindObjectOfType<DiamondSaver>();
    const engine::Text& counter = *wallet.diamondCountTex;
    EXPECT_EQ(counter.GetText(), "10");
    wallet.AddDiamonds(20);
    launch.h.Frames(3);
    // Three frames in, the number must lie strictly between 10 and 30, which rules out both a jump
    // to the end and a counter that has not begun to move.
    const int rolling = std::stoi(counter.GetText());
    EXPECT_GT(rolling, 10);
    EXPECT_LT(rolling, 30) << "it counts up";
    // In real time: an advertisement that stops the game's clock does not stop it.
    engine::Time::SetTimeScale(0);
    launch.h.Seconds(0.7);
    // This fixture's TearDown does not restore the time scale, so it is put back here, ahead of
    // the remaining checks.
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(counter.GetText(), "30");
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 10) << "shown, not yet stored";
    // The price comes off the stored 10, not the 30 on show: 10 - 4 = 6, where 26 would mean the
    // unsaved 20 had been spent from.
    EXPECT_TRUE(wallet.ReduceDiamonds(4));
    EXPECT_EQ(counter.GetText(), "6") << "a price shows at once, and unsaved earnings go";
    // 7 is more than the 6 left, so the purchase is refused and the stored amount stays as it was.
    EXPECT_FALSE(wallet.ReduceDiamonds(7));
    EXPECT_EQ(PlayerPrefs::GetInt("diamonds"), 6);
}

}  // namespace
