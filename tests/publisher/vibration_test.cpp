// The SDK's haptic presets through the hub: the two gates, one cooldown per
// preset and key on game time, and the impact a strength picks.
#include "publisher/vibration_manager.h"

#include "engine/haptics/haptics.h"
#include "publisher/qv_config.h"
#include "tests/publisher/sdk_screens_fixture.h"

namespace {

using engine::HapticTypes;

// Played reads the running total the current haptics backend keeps for one preset, so a dropped
// call shows as a count that did not move.
class VibrationTest : public SdkScreens {
protected:
    static VibrationManager& Vibration() { return *Hub().vibrationManager; }
    static int Played(HapticTypes t) { return engine::Haptics::Current()->PlayedCount(t); }
    static void TurnOn() { VibrationManager::SetUsingVibrations(true); }
};

TEST_F(VibrationTest, EachPresetAndKeyCoolsDownOnItsOwn) {
    auto run = Launch();
    TurnOn();
    Vibration().LightImpact(1, "");
    // Half a second is inside the one-second cooldown the first call started, so the repeat below
    // is dropped and the count stays at 1.
    run->h.Seconds(0.5);
    Vibration().LightImpact(1, "");
    EXPECT_EQ(Played(HapticTypes::LightImpact), 1);
    Vibration().HeavyImpact(1, "");
    Vibration().LightImpact(1, "gate");
    EXPECT_EQ(Played(HapticTypes::HeavyImpact), 1);
    EXPECT_EQ(Played(HapticTypes::LightImpact), 2);
    // Game time is now 1.1 s after the first play. The call dropped at 0.5 s must not have
    // restarted the cooldown, or it would run to 1.5 s and the third play would be lost.
    run->h.Seconds(0.6);
    Vibration().LightImpact(1, "");
    EXPECT_EQ(Played(HapticTypes::LightImpact), 3);
}

TEST_F(VibrationTest, SmartImpactPicksByStrengthAtTheLimits) {
    struct Case {
        float intensity;
        HapticTypes expected;
    };
    auto run = Launch();
    TurnOn();
    int key = 0;
    // The pairs sit on either side of each limit: 0.33 is still light and 0.34 medium, 0.66 still
    // medium and 0.67 heavy. 0 and 1 check the ends of the range.
    for (const Case& c : {Case{0.66f, HapticTypes::MediumImpact}, Case{0.67f, HapticTypes::HeavyImpact},
                          Case{0.33f, HapticTypes::LightImpact}, Case{0.34f, HapticTypes::MediumImpact},
                          Case{1.0f, HapticTypes::HeavyImpact}, Case{0.0f, HapticTypes::LightImpact}}) {
        SCOPED_TRACE(c.intensity);
        const int before = Played(c.expected);
        // No game time passes between cases and each preset is expected twice, so every case takes
        // a new key; with a shared one the 0.03 s cooldown could swallow the second play.
        Vibration().SmartImpact(c.intensity, 0.03f, std::to_string(key++));
        EXPECT_EQ(Played(c.expected), before + 1);
    }
}

TEST_F(VibrationTest, WithEitherGateClosedNothingPlaysAndNoCooldownIsKept) {
    for (bool assetOff : {true, false}) {
        SCOPED_TRACE(assetOff ? "the game uses no vibration" : "the player turned it off");
        testing_support::GameLaunch::ResetRun();
        auto run = Launch();
        TurnOn();
        if (assetOff) {
            Hub().qvConfig->Vibration = false;
        } else {
            VibrationManager::SetUsingVibrations(false);
        }
        // The count is compared with its value before the calls, not with zero, so cooldowns
        // already kept after the launch do not matter.
        const size_t kept = Vibration().CooldownCount();
        Vibration().Success(1, "");
        Vibration().SmartImpact(1, 1, "");
        EXPECT_EQ(engine::Haptics::Current()->TotalPlayed(), 0);
        EXPECT_EQ(Vibration().CooldownCount(), kept);
    }
}

}  // namespace
