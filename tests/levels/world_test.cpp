// Every level names its world's theme objects, and a level scene built from
// its file is painted by the theme of its block of five levels.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/level_checker.h"
#include "content/level_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/renderer.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "render/color_manager.h"
#include "render/colored_object.h"
#include "tests/support/harness.h"

namespace {

TEST(LevelWorlds, EveryLevelNamesGroundSkyDetailsBackgroundAndCloudsAndOnlyTheFirstFourTeach) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    for (const std::string& name : LevelNames()) {
        SCOPED_TRACE("level " + name);
        const auto json = engine::Resources::LoadJson("levels/" + name + ".json");
        ASSERT_TRUE(json);
        ASSERT_TRUE(json->contains("scenery"));
        const nlohmann::json& s = (*json)["scenery"];
        EXPECT_TRUE(s.contains("ground"));
        EXPECT_TRUE(s.contains("sky"));
        std::set<std::string> kinds;
        for (const auto& o : s["objects"])
            kinds.insert(o["kind"].get<std::string>());
        for (const char* kind : {"GroundDetail", "GroundDetail_2", "BackgroundObject"})
            EXPECT_TRUE(kinds.count(kind)) << kind;
        EXPECT_FALSE(s["clouds"].empty());
        EXPECT_EQ(json->contains("tutorial"), std::stoi(name) <= 4);
    }
}

TEST(LevelWorlds, TheStoredLevelsBlockOfFivePicksTheThemeThatPaintsTheLevelsWorld) {
    // stored level -> theme (assets/themes/themes.json lists meadow, desert, snow)
    const struct {
        int level;
        const char* theme;
    } CASES[] = {{1, "meadow"}, {5, "desert"}, {10, "snow"}, {15, "meadow"}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.level);
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
        engine::PlayerPrefs::SetStore(nullptr);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("level", c.level);
        testing_support::Harness h;
        RegisterLevelScenes(h.world);
        engine::SceneManager::LoadScene(std::to_string(c.level));
        h.Frames(2);
        ColorManager* theme = ColorManager::Instance.Get();
        ASSERT_NE(theme, nullptr);
        ASSERT_NE(theme->colorConfig, nullptr);
        EXPECT_EQ(theme->colorConfig->name, c.theme);
        // The world's pieces wear the theme's looks of their kinds.
        for (const char* piece : {"Ground", "BackdropPlane", "PegMesh"}) {
            engine::GameObject* go = engine::GameObject::Find(piece);
            ASSERT_NE(go, nullptr) << piece;
            auto* colored = go->GetComponent<ColoredObject>();
            ASSERT_NE(colored, nullptr) << piece;
            EXPECT_EQ(go->GetComponent<engine::Renderer>()->sharedMaterial(),
                      theme->FindMaterial(colored->objectName))
                << piece;
        }
    }
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
