// The game's own haptics switch on the main screen, and the effects the game
// plays through the haptics service.
#include <gtest/gtest.h>

#include <string>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/haptics/haptics.h"
#include "engine/input/input_track.h"
#include "engine/ui/image.h"
#include "meta/vibrations_change_ui.h"
#include "tests/meta/shop_fixture.h"

using engine::Haptics;
using engine::HapticTypes;
using engine::PlayerPrefs;
using testing_support::GameLaunch;

namespace {

class Vibration : public ::testing::Test {
protected:
    void SetUp() override { GameLaunch::ResetRun(); }
    static VibrationsChangeUI& Toggle() { return *engine::FindObjectOfType<VibrationsChangeUI>(); }
    static bool ShowsOn() { return Toggle().image->sprite == Toggle().onSprite; }
};

TEST_F(Vibration, OffOnAFreshInstallAnyStoredValueAboveZeroIsOnAndEachPressStoresOneOrZero) {
    struct Case {
        int stored;  // -1: a fresh install
        bool on;
    };
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{1, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stored);
        GameLaunch::ResetRun();
        if (c.stored >= 0) {
            PlayerPrefs::SetInt("valuesSet", 1);
            PlayerPrefs::SetInt("level", 1);
            PlayerPrefs::SetInt("isUsingVibrations", c.stored);
        }
        ShopLaunch s;
        s.launch.h.Frames(2);
        EXPECT_EQ(Haptics::HapticsActive(), c.on);
        EXPECT_EQ(ShowsOn(), c.on);
        EXPECT_NE(Toggle().onSprite, Toggle().offSprite);
        s.Tap("VibrationButton");
        EXPECT_EQ(Haptics::HapticsActive(), !c.on);
        EXPECT_EQ(PlayerPrefs::GetInt("isUsingVibrations"), c.on ? 0 : 1);
        s.Tap("VibrationButton");
        EXPECT_EQ(Haptics::HapticsActive(), c.on);
        EXPECT_EQ(ShowsOn(), c.on);
        EXPECT_EQ(PlayerPrefs::GetInt("isUsingVibrations"), c.on ? 1 : 0);
    }
}

// Level 1 played with its solution: the adder, the fight's start and its end
// each give a selection pulse, through the switch.
TEST_F(Vibration, APlayedLevelPulsesAtTheGateAndTheFightOnlyWhileTheSwitchIsOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        GameLaunch::ResetRun();
        PlayerPrefs::SetInt("valuesSet", 1);
        PlayerPrefs::SetInt("level", 2);
        PlayerPrefs::SetInt("isUsingVibrations", on ? 1 : 0);
        nlohmann::json course = LevelOneCourse();
        course["name"] = "2";
        GameLaunch launch([&course](engine::World& w) { GameLaunch::RegisterLevel(w, "2", course.dump()); });
        Haptics& haptics = *Haptics::Current();
        ASSERT_TRUE(launch.UntilPlaying());
        engine::InputSystem::Get()->PlayTrack(
            engine::InputTrack::FromJson(course["solution"], "levels/1.json"), engine::TrackClock::Scaled);
        bool won = false;
        auto id = BaseGameManager::gameWon.Add([&won] { won = true; });
        ASSERT_TRUE(launch.h.Until([&won] { return won; }, 60 * 120));
        BaseGameManager::gameWon.Remove(id);
        if (on) {
            // The adder (once for each group through it), the fight's start, the won battle and its end.
            EXPECT_GE(haptics.PlayedCount(HapticTypes::Selection), 4);
            EXPECT_EQ(haptics.DroppedCount(), 0);
        } else {
            EXPECT_EQ(haptics.TotalPlayed(), 0);
            EXPECT_GE(haptics.DroppedCount(), 4);
        }
    }
}

}  // namespace
