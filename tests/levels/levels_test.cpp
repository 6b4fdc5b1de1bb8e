// Every level file is won headless by its own solution; a careless line is not.
#include <gtest/gtest.h>

#include <filesystem>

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
