/*
 * Checks that a LogCapture collects what is logged during its own lifetime, with exact text and
 * level, even while console output is switched off.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesExactTextsAndStopsWhenGone) {
    engine::Log::SetConsoleEnabled(false);
    {
        engine::LogCapture capture;
        engine::Log::Warning("[Brevlin][CONFIG][Ads] not init");
        engine::Log::Info("Timer Already Running");
        ASSERT_EQ(capture.Entries().size(), 2u);
        EXPECT_EQ(capture.Entries()[0].message, "[Brevlin][CONFIG][Ads] not init");
        EXPECT_EQ(capture.Entries()[0].level, engine::LogLevel::Warning);
        // Matches part of a message: "Timer" finds "Timer Already Running".
        EXPECT_EQ(capture.Count("Timer"), 1);
    }
    engine::LogCapture later;
    engine::Log::Info("after");
    EXPECT_EQ(later.Entries().size(), 1u);
}
