// Switches chosen by name from outside: the settings a command line gives.
#include <gtest/gtest.h>

#include <string>

#include "frame/game_config.h"

TEST(GameSwitches, SettingsAreReadByNameAndValue) {
    struct Case {
        const char* text;
        bool known;
        bool value;
    };
    // A bare name counts as on. A known name with an unknown or missing value is refused as a
    // whole, and case matters: tiktokversion does not match TIKTOKVERSION.
    const Case cases[] = {
        {"TIKTOKVERSION", true, true},      {"TIKTOKVERSION=on", true, true},
        {"LIMITEDROPE=off", true, false},   {"TIKTOKVERSION=maybe", false, false},
        {"TIKTOKVERSION=", false, false},   {"tiktokversion", false, false},
        {"NOSUCHSWITCH", false, false},     {"", false, false},
    };
    for (const Case& c : cases) {
        bool value = false;
        const GameConfig::Switch* s = GameConfig::ParseSetting(c.text, value);
        EXPECT_EQ(s != nullptr, c.known) << c.text;
        if (s && c.known) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(GameSwitches, StartValuesAreTheListedDefaultsAndAResetRestoresThem) {
    // Each test runs in a fresh process: these are the values the program starts with.
    for (const GameConfig::Switch& s : GameConfig::Switches())
        EXPECT_EQ(*s.value, s.defaultValue) << s.name;
    // Every switch is first moved off its default, so that the reset below has something to
    // restore in each entry.
    for (const GameConfig::Switch& s : GameConfig::Switches())
        ASSERT_TRUE(GameConfig::SetSwitch(s.name, !s.defaultValue)) << s.name;
    // The flip left these at true and false, so their defaults are false and true. Reading the
    // members directly ties them to the entries that were set by name.
    EXPECT_TRUE(GameConfig::TIKTOKVERSION);
    EXPECT_FALSE(GameConfig::LIMITEDROPE);
    GameConfig::ResetDefaults();
    for (const GameConfig::Switch& s : GameConfig::Switches())
        EXPECT_EQ(*s.value, s.defaultValue) << s.name;
    EXPECT_FALSE(GameConfig::SetSwitch("NOSUCHSWITCH", true));
}
