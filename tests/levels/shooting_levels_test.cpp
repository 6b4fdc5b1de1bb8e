// The shooting levels of assets/levels/: each reaches its tower with its own
// solution (the giant, the default variant, steered by it), and one of them is
// won by the steered army too, with a stick track of the test's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/level_checker.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/resources/resources.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"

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
