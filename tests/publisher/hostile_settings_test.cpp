// Settings files as a hostile tester writes them: the start goes on with the
// defaults of what is wrong, each refusal logged with the file and the setting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "publisher/qv_config.h"
#include "services/sdk_services.h"
#include "services/simulated_ad_mediation.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;

// What a case's check may look at. It holds references to objects of the test body, so it must not
// be kept beyond the call.
struct Loaded {
    const services::AdMediationSettings& ads;
    const QVConfig& config;
    const fs::path& dataDir;
};

// One bad file: text is written to settings/file before the start, message must then appear in the
// log, and check looks at the values that were loaded.
struct HostileSetting {
    const char* name;
    const char* file;  // under settings/
    std::string text;
    const char* message;                       // part of the log line that refuses it ("" for none)
    std::function<void(const Loaded&)> check;  // what the start goes on with
};

// GoogleTest finds this overload by argument type and uses it to print the parameter. Without it a
// failure would show the raw bytes of the struct instead of the case's name.
void PrintTo(const HostileSetting& c, std::ostream* os) {
    *os << c.name;
}

// 100,000 lists inside one another, far past the parser's limit of 64 levels, and correctly closed
// so that depth is the one thing wrong with them.
const std::string DEEP = std::string(100000, '[') + std::string(100000, ']');
// Default-built objects to compare with, so the cases follow the defaults in the structs and need
// no change when one of those is edited.
const services::AdMediationSettings ADS_DEFAULTS;
const QVConfig CONFIG_DEFAULTS;
// An absolute path beside the test's root folder and not under it. The process id keeps test
// processes running at the same time from meeting on one file.
const fs::path OUTSIDE = fs::temp_directory_path() / ("rs_outside_" + std::to_string(::getpid()) + ".jsonl");

class HostileSettings : public ::testing::TestWithParam<HostileSetting> {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("rs_hostile_settings_" + std::to_string(::getpid()));
        fs::create_directories(root / "assets" / "settings");
        fs::create_directories(root / "data");
    }
    // The resource root is shared by the whole process, so it goes back to the real assets for
    // later tests. OUTSIDE is removed too, because a failing case may have created it and would
    // make the following ones fail.
    void TearDown() override {
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
        fs::remove_all(root);
        fs::remove(OUTSIDE);
    }
    fs::path root;
};

TEST_P(HostileSettings, AreRefusedByNameAndTheDefaultsPlayOn) {
    const HostileSetting& c = GetParam();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(root / "assets" / "settings" / c.file) << c.text;
    engine::Resources::SetRoot((root / "assets").string());
    // The harness has to exist before the services and the config are created, since its log must
    // catch the lines they write while loading.
    testing_support::Harness h;
    services::AddSimulatedServices(h.world, (root / "data").string());
    auto* ads = h.world.GetSystem<services::SimulatedAdMediation>();
    ASSERT_NE(ads, nullptr);
    ads->SetSdkKey("key");  // a call for the record files to take
    const auto config = QVConfig::Create();
    // Stays false for a case with an empty message. Such a case expects no refusal, and the second
    // condition below checks that no record file was complained about.
    bool named = false;
    for (const auto& entry : h.log.Entries())
        named = named || (*c.message && entry.message.find(c.message) != std::string::npos);
    if (*c.message) EXPECT_TRUE(named) << "no line says \"" << c.message << "\"";
    if (!*c.message) EXPECT_FALSE(h.log.Contains("record file")) << "a good record file was refused";
    const fs::path data = root / "data";
    // Loaded keeps a reference to the path, which is why data is a named variable and not a
    // temporary of the line above.
    c.check({ads->Settings(), *config, data});
    EXPECT_FALSE(fs::exists(OUTSIDE)) << "a record file left the data folder";
}

// The columns follow from the nesting limit. {"fillRate": and its space take 13 characters and the
// object is level 1, so the 64th bracket, at column 77, opens level 65. The same sum gives 14 + 64
// = 78 and 5 + 64 = 69 for the other two files. In CountBeyondInt, 4294967296 is 2^32 and would
// become 0 if cut to 32 bits, the same value as the expected default, so there it is the log line
// that proves the refusal.
INSTANTIATE_TEST_SUITE_P(
    Settings, HostileSettings,
    ::testing::Values(
        HostileSetting{"AdsNestedTooDeep", "sim_ad_mediation.json", R"({"fillRate": )" + DEEP + "}",
                       "settings/sim_ad_mediation.json at line 1, column 77: nested deeper than 64",
                       [](const Loaded& l) { EXPECT_EQ(l.ads.fillRate, ADS_DEFAULTS.fillRate); }},
        HostileSetting{"SdkNestedTooDeep", "qv_config.json", R"({"ABSamples": )" + DEEP + "}",
                       "settings/qv_config.json at line 1, column 78: nested deeper than 64",
                       [](const Loaded& l) { EXPECT_EQ(l.config.ABSamples, CONFIG_DEFAULTS.ABSamples); }},
        HostileSetting{"TrackingNestedTooDeep", "sim_tracking.json", "{\"a\":" + DEEP + "}",
                       "settings/sim_tracking.json at line 1, column 69: nested deeper than 64",
                       [](const Loaded&) {}},
        HostileSetting{"NumberBeyondADouble", "qv_config.json", R"({"InterstitialInterval": 1e999})",
                       "settings/qv_config.json at line 1, column 26: number overflow parsing '1e999'",
                       [](const Loaded& l) {
                           // 1e999 is past the largest double, so the parser itself fails and
                           // names the column where the number starts.
                           EXPECT_EQ(l.config.InterstitialInterval, CONFIG_DEFAULTS.InterstitialInterval);
                       }},
        HostileSetting{"AdThatNeverCloses", "sim_ad_mediation.json",
                       R"({"interstitial": {"showTime": 1e30}})", "\"showTime\" is 1e+30, outside 0",
                       [](const Loaded& l) {
                           // 1e30 is a valid double: parsing succeeds and the setting's range
                           // check refuses it.
                           EXPECT_EQ(l.ads.interstitial.showTime, ADS_DEFAULTS.interstitial.showTime);
                       }},
        HostileSetting{"LoadsThatTakeForever", "sim_ad_mediation.json", R"({"loadDelay": 1e9})",
                       "\"loadDelay\" is 1000000000.0, outside",
                       [](const Loaded& l) { EXPECT_EQ(l.ads.loadDelay, ADS_DEFAULTS.loadDelay); }},
        HostileSetting{"NegativeDelay", "sim_ad_mediation.json", R"({"initDelay": -3})",
                       "\"initDelay\" is -3",
                       [](const Loaded& l) { EXPECT_EQ(l.ads.initDelay, ADS_DEFAULTS.initDelay); }},
        HostileSetting{"FillRateAboveOne", "sim_ad_mediation.json", R"({"fillRate": 2})", "\"fillRate\" is 2",
                       [](const Loaded& l) { EXPECT_EQ(l.ads.fillRate, ADS_DEFAULTS.fillRate); }},
        HostileSetting{"CountBeyondInt", "sim_ad_mediation.json",
                       R"({"rewarded": {"failLoads": 4294967296}})", "\"failLoads\" is 4294967296",
                       [](const Loaded& l) { EXPECT_EQ(l.ads.rewarded.failLoads, 0); }},
        HostileSetting{"IntervalOfAnAge", "qv_config.json", R"({"InterstitialInterval": 1e30})",
                       "settings/qv_config.json: the setting \"InterstitialInterval\" is 1e+30",
                       [](const Loaded& l) {
                           // The same setting as in NumberBeyondADouble, refused one step later:
                           // the JSON is valid, so the message names the setting instead of a line
                           // and column.
                           EXPECT_EQ(l.config.InterstitialInterval, CONFIG_DEFAULTS.InterstitialInterval);
                       }},
        HostileSetting{"VersionBeyondInt", "qv_config.json", R"({"ABVersion": 4294967297})",
                       "\"ABVersion\" is 4294967297",
                       [](const Loaded& l) { EXPECT_EQ(l.config.ABVersion, CONFIG_DEFAULTS.ABVersion); }},
        HostileSetting{"UnknownLogCategories", "qv_config.json", R"({"activeLogs": 999})",
                       "\"activeLogs\" is 999",
                       [](const Loaded& l) { EXPECT_EQ(l.config.activeLogs, CONFIG_DEFAULTS.activeLogs); }},
        HostileSetting{"NotificationInAMillionYears", "qv_config.json",
                       R"({"NotificationsAuto": [{"key": "k", "minutes": 600000000000}]})", "\"minutes\" is",
                       [](const Loaded& l) {
                           // A bad number costs the entry its minutes, not its place in the list.
                           // The ASSERT stops the check before the index below could run past the
                           // end.
                           ASSERT_EQ(l.config.NotificationsAuto.size(), 1u);
                           EXPECT_EQ(l.config.NotificationsAuto[0].minutes, 0);
                       }},
        HostileSetting{"RecordFileAbsolute", "sim_ad_mediation.json",
                       "{\"recordFile\": \"" + OUTSIDE.string() + "\"}", "leaves the data folder",
                       [](const Loaded& l) { EXPECT_EQ(l.ads.recordFile, ""); }},
        HostileSetting{"RecordFileClimbsOut", "sim_ad_mediation.json",
                       R"({"recordFile": "../../escape.jsonl"})",
                       "\"../../escape.jsonl\" of \"recordFile\" leaves the data folder",
                       [](const Loaded& l) {
                           EXPECT_EQ(l.ads.recordFile, "");
                           // The data folder is root/data, so two steps up from it is the temp
                           // folder that holds root.
                           EXPECT_FALSE(fs::exists(l.dataDir / ".." / ".." / "escape.jsonl"));
                       }},
        HostileSetting{"TrackingRecordFileAbsolute", "sim_tracking.json",
                       "{\"eventsRecordFile\": \"" + OUTSIDE.string() + "\"}",
                       "of \"eventsRecordFile\" leaves the data folder", [](const Loaded&) {}},
        HostileSetting{"RecordFileInsideIsKept", "sim_ad_mediation.json",
                       R"({"recordFile": "sdk/calls.jsonl"})",
                       "",  // no refusal: the call is recorded in the data folder
                       [](const Loaded& l) {
                           // An accepted relative path is joined to the data folder, and the
                           // setting then holds the full path.
                           EXPECT_EQ(l.ads.recordFile, (l.dataDir / "sdk" / "calls.jsonl").string());
                           // The SetSdkKey call in the test body caused this file. SetUp makes no
                           // sdk folder, so the recorder had to create it.
                           EXPECT_TRUE(fs::exists(l.dataDir / "sdk" / "calls.jsonl"));
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
