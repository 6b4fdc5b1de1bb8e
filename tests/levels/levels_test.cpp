// Every level file is won headless by its own solution; a careless line is not.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "content/level_checker.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace {

std::vector<std::string> AllLevels() {
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    return LevelNames();
}

class EveryLevel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    }
};

TEST_P(EveryLevel, IsWonByItsSolution) {
    LevelCheck c = CheckLevel(GetParam());
    EXPECT_TRUE(c.passed) << "level " << GetParam() << ": " << c.problem;
}

// The careless player's line: from where the solution takes the rope end
// straight to where it lets go at the far pole, at the same pace, missing the
// pegs the solution goes over.
std::string StraightDrag(const nlohmann::json& solution) {
    const nlohmann::json& from = solution.front();
    const nlohmann::json& to = solution.back();
    const double x0 = from["x"], y0 = from["y"], x1 = to["x"], y1 = to["y"];
    nlohmann::json track = nlohmann::json::array();
    track.push_back({{"t", 0.5}, {"type", "down"}, {"x", x0}, {"y", y0}});
    const int steps = 70;
    for (int i = 1; i <= steps; ++i) {
        const double f = static_cast<double>(i) / steps;
        track.push_back({{"t", 0.85 + 0.05 * i}, {"type", "move"}, {"x", x0 + (x1 - x0) * f}, {"y", y0 + (y1 - y0) * f}});
    }
    track.push_back({{"t", 0.85 + 0.05 * steps + 0.8}, {"type", "up"}, {"x", x1}, {"y", y1}});
    return track.dump();
}

TEST_P(EveryLevel, IsLostByAStraightDragToThePole) {
    const auto text = engine::Resources::LoadText("levels/" + GetParam() + ".json");
    ASSERT_TRUE(text);
    const nlohmann::json level = nlohmann::json::parse(*text);
    LevelCheck c = CheckLevel(GetParam(), StraightDrag(level["solution"]), 60);
    EXPECT_TRUE(c.result.started) << "level " << GetParam();
    EXPECT_TRUE(c.result.lost) << "level " << GetParam() << ": a careless line must lose, " << c.result.landed
                               << " landed";
}

INSTANTIATE_TEST_SUITE_P(Levels, EveryLevel, ::testing::ValuesIn(AllLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return "level_" + info.param; });

TEST(CarelessLine, ReleasingAtTheStartPoleNeverWins) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    const auto levels = AllLevels();
    ASSERT_FALSE(levels.empty());
    // A press and release in the middle of the screen: the rope end is not taken to the pole.
    const std::string track = R"([{"t": 0.2, "type": "down", "x": 270, "y": 480},
                                  {"t": 0.4, "type": "up", "x": 270, "y": 480}])";
    for (size_t i = 0; i < levels.size() && i < 3; ++i) {
        LevelCheck c = CheckLevel(levels[i], track, 20);
        EXPECT_TRUE(c.result.started) << levels[i];
        EXPECT_FALSE(c.result.won) << levels[i];
    }
}

}  // namespace
