/*
 * Checks how a player gets a sample of an A/B test and how that choice is kept. Each launch test
 * resets the stored world, sets up the store or the device if it needs to, and then launches the
 * publisher code with a config from AbConfig. That order matters, because the launch settles the
 * sample from what it finds. Results are read through ABTestingManager and the QV_PLAYER_SAMPLE
 * preference.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/storage/player_prefs.h"
#include "publisher/ab_testing_manager.h"
#include "publisher/device_info.h"
#include "publisher/qv_manager.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

std::shared_ptr<QVConfig> AbConfig(int version, std::vector<std::string> samples, std::string forced = "") {
    auto config = PublisherConfig();
    config->ABVersion = version;
    config->ABSamples = std::move(samples);
    config->ABForcedSample = std::move(forced);
    return config;
}

TEST(ABTesting, SampleTextsAndMembership) {
    ResetPublisherWorld();
    PublisherLaunch run(AbConfig(3, {"A", " B "}));
    ABTestingManager& ab = *run.Hub().abTestingManager;
    // The version goes in front and names are trimmed, so " B " in version 3 becomes "3-B". The
    // control sample is added to the two configured ones, which makes the share 1/3.
    EXPECT_EQ(ab.GetABSamples(), (std::vector<std::string>{"3-control", "3-A", "3-B"}));
    EXPECT_FLOAT_EQ(ab.GetABPercent(), 1.0f / 3);
    const std::string sample = ab.GetPlayerSample();
    EXPECT_EQ(engine::PlayerPrefs::GetString("QV_PLAYER_SAMPLE"), sample);
    // The drawn sample depends on the device, so the expected membership is worked out from it
    // instead of being fixed to one name.
    for (const char* name : {"control", "A", "B", " A", "C"}) {
        EXPECT_EQ(ab.IsPlayerSample(name), sample == ab.ConvertSample(name, false)) << name;
    }
    EXPECT_EQ(ab.ConvertSample(" x ", true), "x");
    // Cuts the "3-" prefix, so "3-A" is looked up as "A". The offset fits one-digit versions.
    EXPECT_TRUE(ab.IsPlayerSampleContaine(sample.substr(2)));
}

TEST(ABTesting, TheSampleComesFromTheDeviceNotFromTheGamesSeed) {
    // Fresh installs start the game's stream from the same seed; their samples
    // must still spread over the test.
    std::map<std::string, int> drawn;
    for (int device = 0; device < 300; ++device) {
        ResetPublisherWorld();
        DeviceInfo::Current().uniqueId = "install-" + std::to_string(device);
        PublisherLaunch run(AbConfig(1, {"A", "B"}));
        ++drawn[run.Hub().abTestingManager->GetPlayerSample()];
    }
    // All of control, A and B must turn up. The ids are fixed, so the counts repeat from run to
    // run, and 70 leaves wide room below the expected 100.
    ASSERT_EQ(drawn.size(), 3u) << drawn.begin()->first;
    for (const auto& [sample, count] : drawn)
        EXPECT_GT(count, 70) << sample << ": one third of 300 is 100";

    // One device draws the same sample whatever the seed.
    std::set<std::string> oneDevice;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        ResetPublisherWorld();
        DeviceInfo::Current().uniqueId = "install-7";
        PublisherLaunch run(AbConfig(1, {"A", "B"}), FastAdMediation(), seed);
        oneDevice.insert(run.Hub().abTestingManager->GetPlayerSample());
    }
    EXPECT_EQ(oneDevice.size(), 1u);
    DeviceInfo::Reset();
}

TEST(ABTesting, ANewTestVersionDoesNotRedrawTheStoredSample) {
    ResetPublisherWorld();
    engine::PlayerPrefs::SetString("QV_PLAYER_SAMPLE", "3-A");
    PublisherLaunch run(AbConfig(4, {"A", "B"}));
    ABTestingManager& ab = *run.Hub().abTestingManager;
    EXPECT_EQ(ab.GetPlayerSample(), "3-A");
    for (const char* name : {"control", "A", "B"})
        EXPECT_FALSE(ab.IsPlayerSample(name)) << name;
    // The text "3-A" does contain an A, but a sample from version 3 does not count in version 4.
    EXPECT_FALSE(ab.IsPlayerSampleContaine("A"));
}

TEST(ABTesting, AnEmptyTestStoresAnEmptySample) {
    ResetPublisherWorld();
    PublisherLaunch run(AbConfig(1, {}));
    ABTestingManager& ab = *run.Hub().abTestingManager;
    EXPECT_TRUE(ab.GetABSamples().empty());
    EXPECT_EQ(ab.GetPlayerSample(), "");
    // Reading the text cannot tell an empty sample from a missing one, so the key itself is
    // checked.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("QV_PLAYER_SAMPLE"));
    EXPECT_FALSE(ab.IsPlayerSample("control"));
}

TEST(ABTesting, ForcedSampleOnlyInTestBuildsAndNeverStored) {
    for (bool testBuild : {true, false}) {
        SCOPED_TRACE(testBuild ? "test build" : "release build");
        ResetPublisherWorld();
        DeviceInfo::Current().testBuild = testBuild;
        // A sample is already stored, so the test build has to put the forced "1-B" over "1-A"
        // without writing it back.
        engine::PlayerPrefs::SetString("QV_PLAYER_SAMPLE", "1-A");
        PublisherLaunch run(AbConfig(1, {"A", "B"}, "B"));
        EXPECT_EQ(run.Hub().abTestingManager->GetPlayerSample(), testBuild ? "1-B" : "1-A");
        EXPECT_EQ(engine::PlayerPrefs::GetString("QV_PLAYER_SAMPLE"), "1-A");
    }
}

TEST(ABTesting, SetSampleWithNothingDeletesIt) {
    ResetPublisherWorld();
    ABTestingManager::SetSample(std::string("1-A"));
    EXPECT_TRUE(ABTestingManager::IsSample());
    ABTestingManager::SetSample(std::nullopt);
    EXPECT_FALSE(ABTestingManager::IsSample());
    EXPECT_EQ(ABTestingManager::GetSample(), "");
}

}  // namespace
