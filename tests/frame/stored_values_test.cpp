// A well-formed store may hold any int under the game's keys: play starts and
// goes on with values kept in range, and no sum on them overflows.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "content/level_runner.h"
#include "content/level_scene.h"
#include "engine/storage/player_prefs.h"
#include "frame/stored_values.h"
#include "frame/strings.h"
#include "publisher/qv_data_manager.h"
#include "tests/support/game_launch.h"

namespace {

struct HostileValue {
    const char* name;
    const char* key;
    int stored;
    const char* scene;  // the level that must start ("" for any)
    int after;          // what the key holds after that level was won
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HostileValue. Without it a failure would print the struct's raw bytes.
void PrintTo(const HostileValue& v, std::ostream* os) {
    *os << v.name;
}

class HostileStoredValue : public ::testing::TestWithParam<HostileValue> {};

// One round of play per bad value: store it, launch, win the current level, go on to the next.
// Level 0 is played as level 1 and leaves 2 behind; INT_MAX leaves MAX_LEVEL, so the win does not
// step past the limit.
TEST_P(HostileStoredValue, PlayStartsAndTheValueStaysInRange) {
    const HostileValue& v = GetParam();
    testing_support::GameLaunch::ResetRun();
    engine::PlayerPrefs::SetInt(Strings::VALUESSET, 1);
    engine::PlayerPrefs::SetInt(v.key, v.stored);
    {
        // The launch ends with this block, so the checks below it read the store after the game
        // has gone.
        testing_support::GameLaunch launch(RegisterLevelScenes);
        LevelRunner runner(launch.h.world);
        const LevelRunResult r = runner.PlayCurrentLevel();
        ASSERT_TRUE(r.started) << "the level never started";
        if (*v.scene) EXPECT_EQ(r.scene, v.scene);
        EXPECT_TRUE(r.won);
        runner.GoToNextLevel();
        // For the level, the log must also name the value that was found, for example -5. The key
        // is wrapped in a std::string so that text is compared, not pointers.
        if (std::string(v.key) == Strings::LEVEL)
            EXPECT_TRUE(launch.h.log.Contains("Stored \"level\" of " + std::to_string(v.stored)));
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt(v.key), v.after);
    // Level and diamonds are checked whichever key held the bad value, so a broken count cannot
    // spill over into them unnoticed.
    const int level = engine::PlayerPrefs::GetInt(Strings::LEVEL);
    EXPECT_TRUE(level >= 1 && level <= StoredValues::MAX_LEVEL) << level;
    const int diamonds = engine::PlayerPrefs::GetInt(Strings::DIAMONDS);
    EXPECT_TRUE(diamonds >= 0 && diamonds <= StoredValues::MAX_DIAMONDS) << diamonds;
}

constexpr int MAX_COUNT = QVDataManager::MAX_COUNT;

// One more than INT_MAX overflows a signed int, which is undefined in C++, so the INT_MAX cases
// are the ones where raising a value before bringing it into range would do harm. The names end up
// in the test names, hence letters only.
INSTANTIATE_TEST_SUITE_P(
    Store, HostileStoredValue,
    ::testing::Values(HostileValue{"LevelZero", "level", 0, "1", 2},
                      HostileValue{"LevelNegative", "level", -5, "1", 2},
                      HostileValue{"LevelMin", "level", INT_MIN, "1", 2},
                      HostileValue{"LevelMax", "level", INT_MAX, "", StoredValues::MAX_LEVEL},
                      HostileValue{"DiamondsMax", "diamonds", INT_MAX, "1", StoredValues::MAX_DIAMONDS},
                      HostileValue{"PaidUnlocksMax", "skinsBoughtWithDiamonds", INT_MAX, "1",
                                   StoredValues::MAX_PAID_UNLOCKS},
                      HostileValue{"LaunchCountMax", "QV_PLAYER_LAUNCH_COUNT", INT_MAX, "1", MAX_COUNT},
                      HostileValue{"GameCountMax", "QV_PLAYER_GAME_COUNT", INT_MAX, "1", MAX_COUNT},
                      HostileValue{"LevelsPlayedMax", "LEVEL_PLAYED1", INT_MAX, "1", MAX_COUNT},
                      HostileValue{"LevelsWonMax", "LEVEL_WON1", INT_MAX, "1", MAX_COUNT}),
    [](const auto& info) { return std::string(info.param.name); });

// Values of the wrong kind, and a first-run mark that does not read 1 beside a
// real progress: the stored level is played, never reset.
TEST(HostileStoredKind, TheProgressBesideItIsPlayed) {
    struct Case {
        const char* name;
        std::function<void()> store;
        const char* scene;  // the level that must start
        int after;          // the stored level once it was won
    };
    // Text and a float under the level key count as no level at all: 7.5 is not cut down to 7, and
    // play starts at 1. The last three cases keep level 7 and so end at 8.
    const Case cases[] = {
        {"level as text", [] { engine::PlayerPrefs::SetString(Strings::LEVEL, "seven"); }, "1", 2},
        {"level as a float", [] { engine::PlayerPrefs::SetFloat(Strings::LEVEL, 7.5f); }, "1", 2},
        {"first-run mark 0",
         [] {
             engine::PlayerPrefs::SetInt(Strings::VALUESSET, 0);
             engine::PlayerPrefs::SetInt(Strings::LEVEL, 7);
         },
         "7", 8},
        {"first-run mark as text",
         [] {
             engine::PlayerPrefs::SetString(Strings::VALUESSET, "yes");
             engine::PlayerPrefs::SetInt(Strings::LEVEL, 7);
         },
         "7", 8},
        {"no first-run mark beside a level",
         [] {
             engine::PlayerPrefs::DeleteKey(Strings::VALUESSET);
             engine::PlayerPrefs::SetInt(Strings::LEVEL, 7);
         },
         "7", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::GameLaunch::ResetRun();
        engine::PlayerPrefs::SetInt(Strings::VALUESSET, 1);
        // Runs after the mark is set to 1, so a case can overwrite or delete it.
        c.store();
        {
            testing_support::GameLaunch launch(RegisterLevelScenes);
            LevelRunner runner(launch.h.world);
            const LevelRunResult r = runner.PlayCurrentLevel();
            ASSERT_TRUE(r.started) << "the level never started";
            EXPECT_EQ(r.scene, c.scene);
            EXPECT_TRUE(r.won);
            runner.GoToNextLevel();
        }
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Strings::LEVEL), c.after);
        // Whatever the case did to the mark, it must read 1 again once the game has been played.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Strings::VALUESSET), 1);
    }
}

}  // namespace
