// Every level names its world's theme objects, a level scene built from its
// file is painted by the theme of its block of five levels, and what the
// drawing camera shows of its labels is never cut by the screen's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/level_checker.h"
#include "content/level_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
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

TEST(LevelWorlds, WhileTheRopeIsDrawnNoLabelIsCutByTheScreensEdge) {
    // A count half off the screen (the enemies' bubble beside the ledge) reads as a stray
    // mark: every label the drawing camera sees stands wholly inside the screen or wholly out.
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    for (const std::string& name : LevelNames()) {
        SCOPED_TRACE("level " + name);
        engine::PlayerPrefs::SetStore(nullptr);
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetInt("level", std::stoi(name));
        testing_support::Harness h;
        RegisterLevelScenes(h.world);
        engine::SceneManager::LoadScene(name);
        h.Frames(90);  // the minions take their rows and the bubbles glide over them
        engine::Camera* cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        const float w = static_cast<float>(engine::Camera::ScreenWidth());
        const float ht = static_cast<float>(engine::Camera::ScreenHeight());
        const float focal = ht * 0.5f / std::tan(cam->fieldOfView * 0.5f * engine::Mathf::Deg2Rad);
        for (engine::TextMesh* t : engine::FindObjectsOfType<engine::TextMesh>()) {
            if (!t->IsEnabled() || t->text.empty() || !t->faceCamera) continue;
            const engine::Vector3 s = cam->WorldToScreenPoint(t->transform().GetPosition());
            if (s.z <= cam->nearClipPlane) continue;
            const engine::Bounds& b = t->GetMesh().GetBounds();
            const engine::Vector3 scale = t->transform().GetLossyScale();
            const float k = focal / s.z;
            const float x0 = s.x + (b.center.x - b.extents.x) * scale.x * k;
            const float x1 = s.x + (b.center.x + b.extents.x) * scale.x * k;
            const float y0 = s.y + (b.center.y - b.extents.y) * scale.y * k;
            const float y1 = s.y + (b.center.y + b.extents.y) * scale.y * k;
            const bool out = x1 <= 0 || x0 >= w || y1 <= 0 || y0 >= ht;
            const bool in = x0 >= 0 && x1 <= w && y0 >= 0 && y1 <= ht;
            EXPECT_TRUE(in || out) << "\"" << t->text << "\" of " << t->gameObject().name << " spans x " << x0
                                   << ".." << x1 << ", y " << y0 << ".." << y1 << " of " << w << "x" << ht;
        }
    }
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace
