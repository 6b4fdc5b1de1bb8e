// A few levels played with their solutions give the outcomes stored in
// expected_outcomes.txt, line for line, so that work on speed cannot change
// the game unnoticed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "content/level_checker.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "frame/game_config.h"

namespace {

// One bracketed header with the level lines below it. Each switch is a pointer into GameConfig
// paired with the value to write through it, so replaying a section changes global state.
struct Section {
    std::string header;
    std::vector<std::pair<const GameConfig::Switch*, bool>> switches;
    std::vector<std::string> lines;
};

// Sections start with "[ropeslide --check-levels --switch NAME ...]"; "#" lines are comments.
std::vector<Section> ReadExpectations(const std::string& path, std::string& problem) {
    std::vector<Section> sections;
    std::ifstream in(path);
    // An unreadable file leaves the list empty as well as setting problem. A later problem
    // overwrites an earlier one, so the caller sees the last.
    if (!in) problem = "cannot read " + path;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            Section& s = sections.emplace_back();
            s.header = line;
            std::istringstream words(line.substr(1, line.size() - 2));
            for (std::string w; words >> w;) {
                if (w != "--switch") continue;
                std::string setting;
                words >> setting;
                bool value = true;
                const GameConfig::Switch* sw = GameConfig::ParseSetting(setting, value);
                // The null switch is still stored below, so problem must be checked before the
                // switches are written through.
                if (!sw) problem = "unknown switch in " + line;
                s.switches.emplace_back(sw, value);
            }
        } else if (!sections.empty()) {
            sections.back().lines.push_back(line);
        } else {
            problem = "a level line before the first section: " + line;
        }
    }
    return sections;
}

// "level 12: won ..." -> "12"
std::string LevelOf(const std::string& line) {
    // Without a space, find gives npos and adding 1 wraps to 0, hence the test for start == 0. For
    // "level 12: won" the space is at 5 and the colon at 8, so substr(6, 2) gives "12".
    const size_t start = line.find(' ') + 1, colon = line.find(':');
    return colon == std::string::npos || start == 0 ? std::string() : line.substr(start, colon - start);
}

TEST(StoredOutcomes, LevelsPlayAsTheyDidWhenStored) {
#ifdef ROPESLIDE_SANITIZE_BUILD
    GTEST_SKIP() << "the stored lines are the optimised build's; a sanitizer build rounds some "
                    "floating point differently and may end a level a frame earlier or later";
#endif
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    std::string problem;
    const auto sections = ReadExpectations(ROPESLIDE_SOURCE_DIR "/tests/levels/expected_outcomes.txt", problem);
    ASSERT_TRUE(problem.empty()) << problem;
    ASSERT_FALSE(sections.empty());
    for (const Section& s : sections) {
        for (const std::string& expected : s.lines) {
            const LevelCheck c = CheckLevel(LevelOf(expected), "", 180, [&s] {
                for (const auto& [sw, value] : s.switches)
                    *sw->value = value;
            });
            EXPECT_EQ(DescribeCheck(c), expected) << s.header;
        }
    }
    // The sections wrote to global switches, which later tests in the same process would otherwise
    // inherit. A failed EXPECT does not end the test, so this line is still reached after a
    // mismatch.
    GameConfig::ResetDefaults();
}

}  // namespace
