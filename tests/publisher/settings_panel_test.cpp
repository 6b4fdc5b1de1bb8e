// The SDK's settings panel, opened from the main screen's gear: its switches
// reach the store, the sound and the haptics at once, each only where the
// game uses the feature, and the version line's debugger stays a developer's tool.
#include "publisher/setting_manager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/haptics/haptics.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "meta/vibrations_change_ui.h"
#include "publisher/i18n_manager.h"
#include "publisher/i18n_resources_manager.h"
#include "publisher/qv_config.h"
#include "publisher/vibration_manager.h"
#include "services/simulated_ad_mediation.h"
#include "tests/publisher/sdk_screens_fixture.h"

namespace {

// The helpers go through the hub's static instance on each call, so they reach the panel of the
// launch that is running. A launch must therefore exist before they are used.
class SettingsPanel : public SdkScreens {
protected:
    static SettingManager& Panel() { return *Hub().settingManager; }
    // Finds the gear by its object name and presses it from code, without pointer input. The
    // result of the lookup is used at once, so the main scene must already be loaded.
    static void OpenFromTheMainScreen() {
        engine::GameObject::Find("SettingsButton")->GetComponent<engine::Button>()->Press();
    }
    // A button counts as shown only if the reference is set and its object and all its parents are
    // active, so a button inside a hidden group reads as not shown.
    static bool Shown(const engine::Ref<engine::Button>& b) {
        return b && b->gameObject().ActiveInHierarchy();
    }
    // The image sits on the same object as the button, and its colour is how a switch displays its
    // state; compare it with COLOR_ON or COLOR_OFF.
    static engine::Color Tint(const engine::Ref<engine::Button>& b) {
        return b->GetComponent<engine::Image>()->GetColor();
    }
    // The count is cumulative, so a test takes it before an action and compares the difference.
    static int Light() { return engine::Haptics::Current()->PlayedCount(engine::HapticTypes::LightImpact); }
};

// Each switch is checked in the store, in the backend that plays it and in its tint. Most checks
// follow the press with no frame between, so the change has to happen inside the press itself.
TEST_F(SettingsPanel, TheSwitchesReachTheStoreTheSoundAndTheHaptics) {
    auto run = Launch();
    EXPECT_FALSE(Panel().IsShown());
    OpenFromTheMainScreen();
    run->h.Frames(1);
    ASSERT_TRUE(Panel().IsShown());
    SettingManager& p = Panel();
    // A fresh install: sound and music on; vibration follows the game's own switch, off at first.
    EXPECT_EQ(Tint(p.bSoundEffect), SettingManager::COLOR_ON);
    EXPECT_EQ(Tint(p.bSoundMusic), SettingManager::COLOR_ON);
    EXPECT_EQ(Tint(p.bVibration), SettingManager::COLOR_OFF);

    // The counter covers the whole launch, opening the panel included. The press that turns
    // effects off must leave it at this baseline, and the press that turns them on must add one.
    const int clicks = Heard().OneShotCount("click");
    p.bSoundEffect->Press();
    EXPECT_FALSE(Data().GetSoundEffect());
    EXPECT_EQ(Tint(p.bSoundEffect), SettingManager::COLOR_OFF);
    EXPECT_EQ(Heard().OneShotCount("click"), clicks) << "effects are off now";
    // Three frames at 60 per second are 0.05 s, longer than the default effect cooldown of 0.03 s,
    // so an earlier click cannot swallow the one expected next.
    run->h.Frames(3);
    p.bSoundEffect->Press();
    EXPECT_TRUE(Data().GetSoundEffect());
    EXPECT_EQ(Heard().OneShotCount("click"), clicks + 1);

    // The track has to be playing first, or the check after the press would pass without proving
    // anything.
    ASSERT_TRUE(Heard().IsPlaying("music_main"));
    p.bSoundMusic->Press();
    EXPECT_FALSE(Data().GetSoundMusic());
    EXPECT_FALSE(Heard().IsPlaying("music_main")) << "paused at once";
    p.bSoundMusic->Press();
    EXPECT_TRUE(Heard().IsPlaying("music_main"));

    // Vibration: the game's switch and the SDK's move together; a pulse only when it goes on.
    auto* gameButton = engine::FindObjectOfType<VibrationsChangeUI>();
    // The pointer is dereferenced below, so the test has to stop here if the scene has no such
    // button.
    ASSERT_NE(gameButton, nullptr);
    const int light = Light();
    p.bVibration->Press();
    // The default of -1 tells a value that was never written from a stored 0 or 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isUsingVibrations", -1), 1);
    EXPECT_TRUE(Data().GetVibration());
    EXPECT_TRUE(engine::Haptics::HapticsActive());
    EXPECT_TRUE(gameButton->isOn);
    EXPECT_EQ(Light(), light + 1);
    EXPECT_EQ(Tint(p.bVibration), SettingManager::COLOR_ON);
    run->h.Frames(3);
    p.bVibration->Press();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("isUsingVibrations", -1), 0);
    EXPECT_FALSE(Data().GetVibration());
    EXPECT_FALSE(engine::Haptics::HapticsActive());
    EXPECT_FALSE(gameButton->isOn);
    EXPECT_EQ(Light(), light + 1);

    // And the other way: the game's own button moves the SDK's value.
    gameButton->Toggle();
    EXPECT_TRUE(Data().GetVibration());
    EXPECT_EQ(Tint(p.bVibration), SettingManager::COLOR_ON) << "the panel's switch follows the game's button";

    // The second opening shows that closing leaves both the panel and the gear usable.
    p.bClose->Press();
    EXPECT_FALSE(Panel().IsShown());
    OpenFromTheMainScreen();
    EXPECT_TRUE(Panel().IsShown());
}

// The same recorded drag is played twice, first with the panel open and then with it closed. The
// second pass is the control: without it, a track that never reached the rope would satisfy the
// first check.
TEST_F(SettingsPanel, PressesOnTheOpenPanelNeverDrawTheRopeBehindIt) {
    // A real level in play: level 2 begins without the first level's tap to play.
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    // The stored level and the name registered below must agree, both being 2. The store is filled
    // before the launch because the game reads it as it starts.
    engine::PlayerPrefs::SetInt("level", 2);
    std::ifstream file(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/2.json");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    // The text serves twice: whole, to register the level, and its "solution" part, as the input
    // track. If the file cannot be read the text is empty and parse throws, which ends the test
    // here.
    const nlohmann::json solution = nlohmann::json::parse(text)["solution"];
    GameSystemsOptions options;
    options.generatedAssets = GENERATED;
    // Built by hand because Launch() registers only a bare level 1. The lambda holds the text by
    // reference, so the text is declared before the run and outlives it.
    testing_support::GameLaunch run(
        [&text](engine::World& w) { testing_support::GameLaunch::RegisterLevel(w, "2", text); },
        testing_support::GameLaunch::FastAds(), 1, options);
    ASSERT_TRUE(run.UntilPlaying());
    run.h.Seconds(1);
    engine::GameObject* ropeEnd = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(ropeEnd, nullptr);
    auto drag = [&] {  // the first second and a half of the level's winning drag
        // The start is taken anew on each call, and the result is the straight line between the
        // two positions, not the length of the path.
        const engine::Vector3 from = ropeEnd->transform().GetPosition();
        engine::InputSystem::Get()->PlayTrack(engine::InputTrack::FromJson(solution, "levels/2.json"));
        run.h.Seconds(1.5);
        return glm::distance(from, ropeEnd->transform().GetPosition());
    };

    OpenFromTheMainScreen();
    run.h.Frames(1);
    ASSERT_TRUE(Panel().IsShown());
    EXPECT_LT(drag(), 0.01f) << "the drag went to the panel, not to the rope";
    // The press is withheld from code that polls the mouse button too, not only from the rope.
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    // The track is stopped and the input state reset so that nothing of the first drag carries
    // over into the second.
    engine::InputSystem::Get()->StopTrack();
    engine::InputSystem::Get()->Reset();

    Panel().bClose->Press();
    run.h.Frames(2);
    EXPECT_GT(drag(), 0.5f) << "with the panel closed the same drag draws the rope";
}

// Each of the three flags governs its own switch, the language button needs more than one
// language, and the group stays active while it has something to hold. With every flag off, three
// languages still keep the group active for the language button; one language turns it off.
TEST_F(SettingsPanel, OnlyTheFeaturesTheGameUsesGetASwitch) {
    struct Case {
        const char* name;
        // Written to the config and also used as the expected visibility of the three switches.
        bool effects, music, vibration;
        bool oneLanguage;
        // Expected results: the group that holds the buttons is active, and the language button is
        // shown.
        bool group, lang;
    };
    for (const Case& c : {Case{"everything", true, true, true, false, true, true},
                          Case{"music only, one language", false, true, false, true, true, false},
                          Case{"nothing, one language", false, false, false, true, false, false},
                          Case{"nothing, three languages", false, false, false, false, true, true}}) {
        SCOPED_TRACE(c.name);
        // SetUp resets only once, while each case launches anew. The previous launch was destroyed
        // at the end of its loop pass, so the reset does not run under a live one.
        testing_support::GameLaunch::ResetRun();
        auto run = Launch();
        QVConfig& config = *Hub().qvConfig;
        // The flags change after the launch and before Show(), so the panel has to read them when
        // it opens.
        config.SoundEffect = c.effects;
        config.SoundMusic = c.music;
        config.Vibration = c.vibration;
        if (c.oneLanguage) {
            // This refers to the manager's live tables, so erasing two of the three languages
            // leaves the panel a single one to offer.
            auto& tables = Hub().i18nManager->i18NResourcesManager->i18ns;
            tables.erase("ES");
            tables.erase("FR");
        }
        Panel().Show();
        run->h.Frames(1);
        SettingManager& p = Panel();
        EXPECT_EQ(Shown(p.bSoundEffect), c.effects);
        EXPECT_EQ(Shown(p.bSoundMusic), c.music);
        EXPECT_EQ(Shown(p.bVibration), c.vibration);
        EXPECT_EQ(Shown(p.bLang), c.lang);
        EXPECT_EQ(p.panelBts->ActiveSelf(), c.group);
    }
}

// Either reason is enough for the button: consent applies, or there is an https page. An empty
// address and a plain http one both count as no page.
TEST_F(SettingsPanel, ThePrivacyButtonIsOfferedOnlyWhenItOpensSomething) {
    struct Case {
        const char* name;
        bool consentApplies;
        const char* page;
        bool shown;
    };
    for (const Case& c : {Case{"no consent region, no page", false, "", false},
                          Case{"no consent region, a plain http page", false, "http://example.com/p", false},
                          Case{"no consent region, an https page", false, "https://example.com/p", true},
                          Case{"consent applies", true, "", true}}) {
        SCOPED_TRACE(c.name);
        testing_support::GameLaunch::ResetRun();
        // Whether consent applies belongs to the ad SDK's settings and has to be fixed before the
        // launch, so Launch() with its own settings does not fit here.
        services::AdMediationSettings ads = testing_support::GameLaunch::FastAds();
        ads.consentDialogApplies = c.consentApplies;
        GameSystemsOptions options;
        options.generatedAssets = GENERATED;
        testing_support::GameLaunch run(
            [](engine::World& w) { testing_support::GameLaunch::RegisterLevel(w, "1", R"({"name": "1"})"); },
            ads, 1, options);
        ASSERT_TRUE(run.h.Until([&] { return run.mediation->Recorder().Count("Initialize") > 0; }));
        run.h.Seconds(1);  // the SDK has answered whether consent applies
        // Set just before the panel opens, which has to take the address as it stands then.
        AdsManager::DATA_PRIVACY_URL = c.page;
        OpenFromTheMainScreen();
        run.h.Frames(1);
        EXPECT_EQ(Shown(Panel().bDataPrivacy), c.shown);
    }
    // The address is static and outlives the launches, so it is cleared for the tests that follow.
    AdsManager::DATA_PRIVACY_URL.clear();
}

// The taps come at 0, 0.2, 0.7 and 0.9 s. In a development build the second completes a pair and
// opens the debugger once, the third comes 0.5 s later and is too slow, and the fourth pairs with
// the third for a second opening. In a store build the count stays at 0.
TEST_F(SettingsPanel, TheVersionLineOpensTheDebuggerOnAQuickDoubleTapInDevelopmentBuildsOnly) {
    for (bool development : {false, true}) {
        SCOPED_TRACE(development ? "development build" : "store build");
        testing_support::GameLaunch::ResetRun();
        DeviceInfo::Current().testBuild = development;
        auto run = Launch();
        Panel().Show();
        run->h.Frames(1);
        const std::string line = Panel().tVersion->GetText();
        // rfind with position 0 can match only at the start, so this is a prefix test: the line
        // may go on after the SDK version.
        EXPECT_EQ(line.rfind("v" + DeviceInfo::Current().appVersion + "  sdk" + QVConfig::VERSION, 0), 0u)
            << line;
        // Game time stands still (as under an ad): the taps are timed on the real clock.
        engine::Time::SetTimeScale(0);
        // The wait comes before the press, so the argument is the gap since the previous tap.
        auto tap = [&](double afterSeconds) {
            run->h.Seconds(afterSeconds);
            Panel().bVersion->Press();
        };
        auto opened = [&] { return run->mediation->Recorder().Count("ShowMediationDebugger"); };
        tap(0);
        tap(0.2);
        EXPECT_EQ(opened(), development ? 1 : 0);
        tap(0.5);
        EXPECT_EQ(opened(), development ? 1 : 0);
        tap(0.2);
        EXPECT_EQ(opened(), development ? 2 : 0);
        // The time scale is global and would otherwise stay at 0 for the next launch.
        engine::Time::SetTimeScale(1);
    }
}

}  // namespace
