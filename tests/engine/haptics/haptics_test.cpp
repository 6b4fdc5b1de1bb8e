/*
 * Exercises the static haptics calls against the service registered in a harness world, and
 * without one. Effects go in through the static Play, and the tests read back the service's
 * counters for played, dropped and felt effects.
 */
#include <gtest/gtest.h>

#include "engine/haptics/haptics.h"
#include "tests/support/harness.h"

namespace {

using engine::Haptics;
using engine::HapticTypes;

TEST(Haptics, TheGlobalSwitchGatesEveryEffectAndEachIsCounted) {
    testing_support::Harness h;
    auto& haptics = h.world.AddSystem<Haptics>();
    EXPECT_TRUE(Haptics::HapticsActive()) << "on until something switches it off";

    Haptics::Play(HapticTypes::Selection);
    Haptics::Play(HapticTypes::Selection);
    Haptics::Play(HapticTypes::MediumImpact);
    Haptics::SetHapticsActive(false);
    Haptics::Play(HapticTypes::Selection);
    Haptics::Play(HapticTypes::HeavyImpact);
    EXPECT_FALSE(Haptics::HapticsActive());

    // Five effects were asked for: the three before the switch went off count as played, the two
    // after it as dropped and under no type.
    EXPECT_EQ(haptics.PlayedCount(HapticTypes::Selection), 2);
    EXPECT_EQ(haptics.PlayedCount(HapticTypes::MediumImpact), 1);
    EXPECT_EQ(haptics.PlayedCount(HapticTypes::HeavyImpact), 0);
    EXPECT_EQ(haptics.TotalPlayed(), 3);
    EXPECT_EQ(haptics.DroppedCount(), 2);
    EXPECT_EQ(haptics.FeltCount(), 0) << "the recording service plays nothing";

    Haptics::SetHapticsActive(true);
    Haptics::Play(HapticTypes::Success);
    EXPECT_EQ(haptics.PlayedCount(HapticTypes::Success), 1);
}

TEST(Haptics, WithoutAServiceOrAControllerEffectsAreHarmless) {
    {
        // The inner scope ends this world before the next harness is made.
        testing_support::Harness h;  // no haptics service in this world
        Haptics::Play(HapticTypes::Failure);
        Haptics::SetHapticsActive(true);
        // With no service to hold the switch, turning it on has no effect and it reads as off.
        EXPECT_FALSE(Haptics::HapticsActive());
    }
    // The device service on a machine without a game controller (or without
    // the controller subsystem) counts what it is asked and plays nothing.
    testing_support::Harness h;
    auto& haptics = h.world.AddSystem<Haptics>(engine::HapticsBackendKind::Device);
    // The cast relies on the effect types being numbered from 0 without gaps.
    for (int i = 0; i < engine::HAPTIC_TYPE_COUNT; ++i)
        Haptics::Play(static_cast<HapticTypes>(i));
    EXPECT_EQ(haptics.TotalPlayed(), engine::HAPTIC_TYPE_COUNT);
    // Dropped counts only what the switch holds back, so a missing controller adds nothing here.
    EXPECT_EQ(haptics.DroppedCount(), 0);
}

}  // namespace
