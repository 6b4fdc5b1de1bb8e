// The shooting levels of assets/levels/: each reaches its tower with its own
// solution (the giant, the default variant, steered by it), and one of them is
// won by the steered army too, with a stick track of the test's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/giant_marchfire_like_game_mode_manager.h"
#include "content/level_checker.h"
#include "content/level_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "tests/support/harness.h"

namespace {

nlohmann::json LevelFile(const std::string& name) {
    return nlohmann::json::parse(engine::Resources::LoadText("levels/" + name + ".json").value_or("{}"));
}

std::vector<std::string> ShootingLevels() {
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    std::vector<std::string> out;
    for (const std::string& name : LevelNames()) {
        const nlohmann::json level = LevelFile(name);
        if (level.value("gameManager", nlohmann::json::object()).value("marchfireLevel", false))
            out.push_back(name);
    }
    return out;
}

class ShootingLevel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    }
};

TEST_P(ShootingLevel, ReachesItsTowerWithItsSolution) {
    LevelCheck c = CheckLevel(GetParam());
    EXPECT_TRUE(c.passed) << "level " << GetParam() << ": " << c.problem;
    EXPECT_GT(c.result.towerCount, 0);
}

// Whether the segment from a to b passes through the box.
bool SegmentHitsBox(engine::Vector3 a, engine::Vector3 b, engine::Vector3 lo, engine::Vector3 hi) {
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        if (std::abs(d) < 1e-6f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float near = (lo[i] - a[i]) / d, far = (hi[i] - a[i]) / d;
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

// The stage's camera looks down from beside the stage, on the tower's side: the
// tower must never stand between it and the giant, wherever on the stage's ground
// the stick takes the giant.
TEST_P(ShootingLevel, TheTowerNeverHidesTheGiantFromTheStagesCamera) {
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt("level", std::stoi(GetParam()));
    testing_support::Harness h;
    RegisterLevelScenes(h.world);
    engine::SceneManager::LoadScene(GetParam());
    h.Frames(2);
    auto* stage = engine::FindObjectOfType<GiantMarchfireLikeGameModeManager>();
    engine::GameObject* tower = engine::GameObject::FindWithTag("Tower");
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(tower, nullptr);
    engine::Vector3 lo(1e9f), hi(-1e9f);
    for (engine::MeshFilter* f : tower->GetComponentsInChildren<engine::MeshFilter>()) {
        if (!f->mesh) continue;
        const engine::Bounds b = f->mesh->GetBounds();
        for (int corner = 0; corner < 8; ++corner) {
            const engine::Vector3 local =
                b.center +
                b.extents * engine::Vector3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
            const engine::Vector3 world = f->transform().TransformPoint(local);
            lo = glm::min(lo, world);
            hi = glm::max(hi, world);
        }
    }
    ASSERT_LT(lo.x, hi.x) << "the tower has a body";
    const nlohmann::json ground = LevelFile(GetParam())["marchfire"]["ground"];
    const engine::Vector3 centre{ground["center"][0], ground["center"][1], ground["center"][2]};
    const float w = ground["width"], d = ground["depth"];
    int hidden = 0;
    engine::Vector3 firstHidden{0, 0, 0};
    for (float x = centre.x - w / 2; x <= centre.x + w / 2 + 1e-3f; x += 1) {
        for (float z = centre.z - d / 2; z <= centre.z + d / 2 + 1e-3f; z += 1) {
            const engine::Vector3 giant{x, centre.y + 2, z};
            const engine::Vector3 camera{x + stage->cameraXOffset, stage->cameraHeight, z};
            if (!SegmentHitsBox(camera, giant, lo, hi)) continue;
            if (hidden++ == 0) firstHidden = giant;
        }
    }
    EXPECT_EQ(hidden, 0) << "the tower hides the giant first at " << firstHidden.x << ", " << firstHidden.z;
    engine::PlayerPrefs::DeleteAll();
}

INSTANTIATE_TEST_SUITE_P(Levels, ShootingLevel, ::testing::ValuesIn(ShootingLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return "level_" + info.param;
                         });

TEST(ShootingLevels, AreFourOrMoreWithABossAmongThem) {
    int bosses = 0;
    for (const std::string& name : ShootingLevels()) {
        const nlohmann::json level = LevelFile(name);
        for (const nlohmann::json& e : level["battle"]["enemies"])
            bosses += e.value("boss", false) ? 1 : 0;
    }
    EXPECT_GE(ShootingLevels().size(), 4u);
    EXPECT_GT(bosses, 0);
}

// The steered army backs away from the enemies while its volleys fell them: once the
// landing is over, the stick is pushed down and to the right, again and again.
std::string RetreatTrack() {
    nlohmann::json track = nlohmann::json::array();
    for (int i = 0; i < 12; ++i) {
        const double t = 4.4 + 1.0 * i;
        track.push_back({{"t", t}, {"type", "down"}, {"x", 270}, {"y", 250}});
        for (int k = 1; k <= 4; ++k)
            track.push_back({{"t", t + 0.05 * k}, {"type", "move"}, {"x", 270 + 10 * k}, {"y", 250 - 9 * k}});
        track.push_back({{"t", t + 0.8}, {"type", "up"}, {"x", 310}, {"y", 214}});
    }
    return track.dump();
}

TEST(ShootingLevels, OneIsWonByTheSteeredArmyToo) {
    engine::Log::SetConsoleEnabled(false);
    const std::vector<std::string> levels = ShootingLevels();
    ASSERT_FALSE(levels.empty());
    const std::string stick = RetreatTrack();
    engine::EventHandle watch{};
    LevelCheck c = CheckLevel(levels.front(), "", 180, [&] {
        GameConfig::MARCHFIREVERSION = true;
        GameConfig::GIANTMARCHFIREVERSION = false;
        // The rope is the level's solution; the stick's track starts when the landing ends.
        watch = GameManager::whenDone.Add([stick] {
            if (auto* input = engine::InputSystem::Get())
                input->PlayTrack(engine::InputTrack::Parse(stick, "army track"), engine::TrackClock::Scaled);
        });
    });
    GameManager::whenDone.Remove(watch);
    EXPECT_TRUE(c.passed) << "level " << levels.front() << ": " << c.problem;
    EXPECT_GT(c.result.towerCount, 0);
}

}  // namespace
