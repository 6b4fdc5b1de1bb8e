/*
 * Runs the simulated ad and attribution SDKs on the harness's virtual clock and checks what they
 * report back and what they record. Sim puts a SimulatedAdMediation into the world and attaches an
 * EventLog to its rewarded-ad callbacks; a test then loads or shows an ad, steps time past the
 * configured delays and compares the logged names in order. The recording tests read the recorder
 * or its file and check that keys and tokens do not appear there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/time.h"
#include "services/headless_ad_overlay.h"
#include "services/simulated_ad_mediation.h"
#include "services/simulated_attribution_sdk.h"
#include "tests/support/harness.h"

namespace {

using services::AdFormat;

// The callbacks one mediation SDK raised, as "<format>:<event>" texts.
struct EventLog {
    std::vector<std::string> seen;
    // The callbacks keep a pointer to this log, so it must stay at the same address while the SDK
    // can still raise events. The name is kept as a bare pointer too, which works because the
    // names passed below are string literals.
    void Attach(services::IAdMediation& sdk) {
        auto add = [this](const char* name) {
            return [this, name](const std::string&, const services::AdInfo&) { seen.push_back(name); };
        };
        sdk.rewardedEvents.loaded.Add(add("rewarded:loaded"));
        sdk.rewardedEvents.displayed.Add(add("rewarded:displayed"));
        sdk.rewardedEvents.revenuePaid.Add(add("rewarded:revenue"));
        sdk.rewardedEvents.rewardReceived.Add(add("rewarded:reward"));
        sdk.rewardedEvents.hidden.Add(add("rewarded:hidden"));
        // The error code goes into the text, so a test can tell no fill (204) from an injected
        // failure (-1009).
        sdk.rewardedEvents.loadFailed.Add([this](const std::string&, const services::AdError& e) {
            seen.push_back("rewarded:loadFailed " + std::to_string(e.code));
        });
        sdk.rewardedEvents.displayFailed.Add(
            [this](const std::string&, const services::AdError&, const services::AdInfo&) {
                seen.push_back("rewarded:displayFailed");
            });
    }
};

struct Sim {
    testing_support::Harness h;
    services::SimulatedAdMediation* sdk;
    EventLog events;
    explicit Sim(services::AdMediationSettings s) {
        sdk = &h.world.AddSystem<services::SimulatedAdMediation>(std::move(s));
        events.Attach(*sdk);
    }
};

// The tests step around these values: with a 0.5 s load delay an ad is not ready after 0.4 s but
// is after 0.6 s, and a 2 s show is over after 2.1 s.
services::AdMediationSettings Quick() {
    services::AdMediationSettings s;
    s.initDelay = 0.1f;
    s.loadDelay = 0.5f;
    s.rewarded.showTime = 2;
    return s;
}

TEST(SimulatedAdMediation, SettingsFromJsonKeepDefaultsForBadFields) {
    testing_support::Harness h;
    auto s = services::AdMediationSettings::FromJson(nlohmann::json::parse(R"({
        "fillRate": 0.25, "loadDelay": "slow", "countryCode": "FR",
        "rewarded": {"showTime": 7, "failDisplays": 2}, "banner": 3})"));
    EXPECT_FLOAT_EQ(s.fillRate, 0.25f);
    EXPECT_FLOAT_EQ(s.loadDelay, services::AdMediationSettings{}.loadDelay);
    EXPECT_EQ(s.countryCode, "FR");
    EXPECT_FLOAT_EQ(s.rewarded.showTime, 7);
    EXPECT_EQ(s.rewarded.failDisplays, 2);
    EXPECT_TRUE(h.log.Contains(
        "ad mediation settings: the setting \"loadDelay\" has the wrong type; its default is used"));
    auto fallback = services::AdMediationSettings::FromJson(nlohmann::json::array());
    EXPECT_EQ(fallback.countryCode, "US");
}

TEST(SimulatedAdMediation, RewardedAdRunsItsCourseOnRealTime) {
    struct Case {
        const char* name;
        bool pressCloseEarly;
        bool rewardGranted;
        std::vector<std::string> expected;
    };
    // The case closed early keeps rewardGranted on, so the missing reward there comes from the
    // close; the third case watches to the end with the grant off.
    const Case cases[] = {
        {"watched",
         false,
         true,
         {"rewarded:loaded", "rewarded:displayed", "rewarded:revenue", "rewarded:reward", "rewarded:hidden"}},
        {"closed early",
         true,
         true,
         {"rewarded:loaded", "rewarded:displayed", "rewarded:revenue", "rewarded:hidden"}},
        {"no reward granted",
         false,
         false,
         {"rewarded:loaded", "rewarded:displayed", "rewarded:revenue", "rewarded:hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = Quick();
        settings.rewardGranted = c.rewardGranted;
        Sim sim(settings);
        sim.sdk->LoadRewardedAd("r");
        sim.h.Seconds(0.4);
        EXPECT_FALSE(sim.sdk->IsRewardedAdReady("r"));
        sim.h.Seconds(0.2);
        ASSERT_TRUE(sim.sdk->IsRewardedAdReady("r"));
        EXPECT_FALSE(sim.sdk->IsRewardedAdReady("other"));

        // The harness's Seconds follows unscaled time too, so the waits below still end with the
        // time scale at 0.
        engine::Time::SetTimeScale(0);  // the overlay counts real time
        sim.sdk->ShowRewardedAd("r");
        EXPECT_EQ(sim.events.seen.size(), 1u);  // callbacks never come from inside the call
        sim.h.Frames(1);
        EXPECT_TRUE(sim.sdk->Overlay().IsShowing());
        // Pressed one frame into the 2 s show, before the reward is due.
        if (c.pressCloseEarly) static_cast<services::HeadlessAdOverlay&>(sim.sdk->Overlay()).PressClose();
        sim.h.Seconds(2.1);
        EXPECT_FALSE(sim.sdk->Overlay().IsShowing());
        EXPECT_EQ(sim.events.seen, c.expected);
        EXPECT_FALSE(sim.sdk->IsRewardedAdReady("r"));  // shown ads are used up
    }
}

TEST(SimulatedAdMediation, NoFillInjectedFailuresAndNotReadyShows) {
    auto settings = Quick();
    settings.fillRate = 0;
    Sim sim(settings);
    // Nothing has been loaded yet, so this show fails; the load after it then finds no fill.
    sim.sdk->ShowRewardedAd("r");
    sim.sdk->LoadRewardedAd("r");
    sim.h.Seconds(0.6);
    EXPECT_EQ(sim.events.seen,
              (std::vector<std::string>{"rewarded:displayFailed", "rewarded:loadFailed 204"}));

    // Settings changes the running SDK, so the loads below use the new fill rate. Each injected
    // failure is used up by one attempt: the first load fails, the second succeeds, and the show
    // then fails.
    sim.sdk->Settings().fillRate = 1;
    sim.sdk->InjectLoadFailures(AdFormat::Rewarded, 1);
    sim.sdk->InjectDisplayFailures(AdFormat::Rewarded, 1);
    sim.events.seen.clear();
    sim.sdk->LoadRewardedAd("r");
    sim.h.Seconds(0.6);
    sim.sdk->LoadRewardedAd("r");
    sim.h.Seconds(0.6);
    sim.sdk->ShowRewardedAd("r");
    sim.h.Frames(1);
    EXPECT_EQ(sim.events.seen, (std::vector<std::string>{"rewarded:loadFailed -1009", "rewarded:loaded",
                                                         "rewarded:displayFailed"}));
    EXPECT_FALSE(sim.sdk->IsRewardedAdReady("r"));
}

TEST(SimulatedAdMediation, RecordsEveryCallAsOneJsonLineWithoutTheKey) {
    const auto path = std::filesystem::temp_directory_path() / "ropeslide_sim_ads_record.jsonl";
    std::filesystem::remove(path);
    auto settings = Quick();
    settings.recordFile = path.string();
    {
        // The inner block ends the SDK, and with it the recorder, before the file is read back.
        Sim sim(settings);
        sim.sdk->SetSdkKey("super-secret-sdk-key");
        sim.sdk->Initialize();
        sim.sdk->CreateBanner("b", services::BannerPosition::BottomCenter);
        sim.h.Seconds(1);
        sim.sdk->ShowMediationDebugger();
        EXPECT_EQ(sim.sdk->Recorder().Calls("SetSdkKey")[0]["length"], 20);
        EXPECT_EQ(sim.sdk->Recorder().Count("Initialized"), 1);
        EXPECT_TRUE(sim.sdk->IsInitialized());
        EXPECT_TRUE(sim.h.log.Contains("Mediation debugger: initialised, network SimNetwork, country US"));
        EXPECT_TRUE(sim.h.log.Contains("Mediation debugger: banner unit \"b\": ready"));
    }
    std::ifstream in(path);
    std::string line, all;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        all += line;
        // With exceptions off, a broken line parses to a discarded value, so the test can print
        // that line and go on.
        EXPECT_FALSE(nlohmann::json::parse(line, nullptr, false).is_discarded()) << line;
    }
    EXPECT_GE(lines, 6);
    EXPECT_EQ(all.find("super-secret"), std::string::npos);
    std::filesystem::remove(path);
}

TEST(SimulatedAttribution, EventsBeforeConnectAreDroppedAndKeysNotRecorded) {
    testing_support::Harness h;
    services::SimulatedAttributionSdk events;
    services::SimulatedInstallAttributionSdk install;
    events.SendEvent("early");
    events.Connect("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    events.SendEvent("late");
    install.Start({"token-value", true, true});
    const auto sent = events.Recorder().Calls("SendEvent");
    ASSERT_EQ(sent.size(), 2u);
    // An event sent before Connect is still recorded, marked as dropped.
    EXPECT_EQ(sent[0]["dropped"], true);
    EXPECT_EQ(sent[1]["dropped"], false);
    EXPECT_TRUE(install.IsStarted());
    EXPECT_EQ(nlohmann::json(events.Recorder().Lines()).dump().find("ABCDEF"), std::string::npos);
    EXPECT_EQ(nlohmann::json(install.Recorder().Lines()).dump().find("token-value"), std::string::npos);
}

}  // namespace
