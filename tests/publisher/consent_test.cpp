// The consent panel's screens, answers and partner list, headless.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/publisher/consent_panel_builder.h"

#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "publisher/device_info.h"
#include "publisher/gdpr_manager.h"
#include "publisher/qv_data_manager.h"
#include "publisher/qv_manager.h"
#include "tests/support/publisher_fixture.h"

using namespace testing_support;

namespace {

// SetUp replaces the function that opens pages with one that writes into this fixture.
// DeviceInfo::Current() outlives the fixture, so TearDown has to clear the function again, or a
// later call would write into a destroyed vector.
class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPublisherWorld();
        DeviceInfo::Current().openUrl = [this](const std::string& url) { opened.push_back(url); };
        run = std::make_unique<PublisherLaunch>();
        run->h.Frames(2);
    }
    void TearDown() override { DeviceInfo::Current().openUrl = nullptr; }

    GdprManager& Panel() { return *run->Hub().gdprManager; }
    QVDataManager& Data() { return *run->Hub().dataManager; }
    bool Showing(const engine::Ref<engine::GameObject>& step) { return step->ActiveInHierarchy(); }

    std::unique_ptr<PublisherLaunch> run;
    std::vector<std::string> opened;
};

TEST_F(ConsentTest, EachWayThroughTheScreensStoresItsAnswersAndClosesOnce) {
    // The two Off flags are applied only just before s3accept is pressed. In rows without that
    // press they change nothing, so those rows expect both answers to be true. With adsOff alone,
    // the third row must store true for analytics and false for advertising.
    struct Case {
        const char* name;
        bool analyticsOff, adsOff;
        std::vector<const char*> presses;
        bool analytics, ads;
    };
    const Case cases[] = {
        {"accept at once", true, true, {"s1accept"}, true, true},
        {"accept on the partners' screen", true, true, {"s1no", "s2accept"}, true, true},
        {"advertising switched off", false, true, {"s1no", "s2next", "s3accept"}, true, false},
        {"both switched off", true, true, {"s1no", "s2next", "s3accept"}, false, false},
        // Back from the switches: accepting there agrees to everything, whatever they show.
        {"back, then accept", true, true, {"s1no", "s2next", "s3back", "s2accept"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GdprManager& panel = Panel();
        // The count starts anew for each row, so a completion called twice, or left over from an
        // earlier row, is noticed.
        int closed = 0;
        panel.Show([&] { ++closed; });
        EXPECT_TRUE(panel.IsShown());
        EXPECT_TRUE(Showing(panel.step1));
        // A fresh store shows both switches on; afterwards they show the last answers.
        EXPECT_EQ(panel.togAnalytics->IsOn(), Data().GetGdprAnalytics());
        EXPECT_EQ(panel.togAds->IsOn(), Data().GetGdprAds());
        for (const char* press : c.presses) {
            const std::string p = press;
            if (p == "s3accept") {
                if (c.analyticsOff) panel.togAnalytics->SetIsOn(false);
                if (c.adsOff) panel.togAds->SetIsOn(false);
            }
            // A name that is not listed falls through to the back button, so a new kind of press
            // needs its own branch here.
            engine::Button* b = p == "s1accept"   ? panel.bS1Accept.Get()
                                : p == "s1no"     ? panel.bS1No.Get()
                                : p == "s2accept" ? panel.bS2Accept.Get()
                                : p == "s2next"   ? panel.bS2Next.Get()
                                : p == "s3accept" ? panel.bS3Accept.Get()
                                                  : panel.bS3Back.Get();
            // Both switches are turned off before going back, so that the s2accept that follows
            // has something to overrule: it must still store true for both.
            if (p == "s3back") {
                panel.togAnalytics->SetIsOn(false);
                panel.togAds->SetIsOn(false);
            }
            b->Press();
        }
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(panel.IsShown());
        EXPECT_EQ(Data().GetGdprAnalytics(), c.analytics);
        EXPECT_EQ(Data().GetGdprAds(), c.ads);
        EXPECT_TRUE(Data().HasGdprAnswer());
        // Put back for the next case.
        Data().SetGdprAnalytics(true);
        Data().SetGdprAds(true);
    }
}

TEST_F(ConsentTest, AnAnswerWithoutACompletionIsStillStored) {
    // The panel has to close and store the answer without calling the completion, as there is none
    // to call.
    Panel().Show(nullptr);
    Panel().bS1Accept->Press();
    EXPECT_FALSE(Panel().IsShown());
    EXPECT_TRUE(Data().HasGdprAnswer());
}

TEST_F(ConsentTest, TheGameNameStandsInTheTextsAndFifteenPartnersGetAButton) {
    for (const auto& text : Panel().texts) {
        EXPECT_EQ(text->GetText().find("[GAME]"), std::string::npos) << text->GetText();
    }
    // The first loop alone would also pass if the placeholder were replaced by nothing, so at
    // least one text has to contain the name itself.
    bool named = false;
    for (const auto& text : Panel().texts)
        named |= text->GetText().find("ropeslide") != std::string::npos;
    EXPECT_TRUE(named);

    // Three of the 18 entries get no button, so a position in the button list is not in general a
    // position in privacies. Comparing the first of each below works only while the first entry
    // has a button.
    EXPECT_EQ(Panel().privacies.size(), 18u);
    ASSERT_EQ(Panel().PartnerButtons().size(), 15u);
    Panel().Show(nullptr);
    Panel().bS1No->Press();  // the partners' screen
    engine::GameObject& first = *Panel().PartnerButtons()[0];
    EXPECT_EQ(first.GetComponentInChildren<engine::Text>(true)->GetText(), Panel().privacies[0].label);
    first.GetComponentInChildren<engine::Button>(true)->Press();
    EXPECT_EQ(opened, std::vector<std::string>{Panel().privacies[0].link});
}

TEST_F(ConsentTest, OnlyPartnersWithAnHttpsPageGetAButton) {
    GdprManager& panel = Panel();
    // The partner list as a deployment might have got it wrong.
    panel.privacies = {{"Good", "https://partner.example/privacy", true},
                       {"Plain", "http://partner.example/privacy", true},
                       {"Script", "javascript:alert(1)", true},
                       {"Hidden", "https://hidden.example/privacy", false},
                       {"Empty", "", true}};
    // The start has already made buttons for the build's own partners and InitPrivacies adds to
    // them, so only the difference counts. The new button is therefore the last one in the list.
    const size_t before = panel.PartnerButtons().size();
    panel.InitPrivacies();
    ASSERT_EQ(panel.PartnerButtons().size() - before, 1u);
    panel.Show(nullptr);
    panel.bS1No->Press();
    panel.PartnerButtons().back()->GetComponentInChildren<engine::Button>(true)->Press();
    EXPECT_EQ(opened, std::vector<std::string>{"https://partner.example/privacy"});
    // Plain, Script and Empty are each reported. Hidden is left out because of its flag, without
    // such a line.
    EXPECT_EQ(run->h.log.Count("has no https privacy page"), 3);
}

// A hostile partners file: the start goes on whatever it holds; the panel lists
// what is whole, a bad row is left out and a bad file leaves the list empty, each
// with a line naming the file.
TEST(PrivacyPartners, AHostileFileListsWhatIsWholeNamingTheFile) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    const fs::path root = fs::temp_directory_path() / ("rs_hostile_partners_" + std::to_string(::getpid()));
    const std::string row = R"({"label": "Ads", "link": "https://ads.example/privacy"})";
    auto rows = [&](int n) {
        std::string list;
        for (int i = 0; i < n; ++i)
            list += (i ? ", " : "") + row;
        return R"({"partners": [)" + list + "]}";
    };
    // An empty message means that the log is not checked for that row.
    struct Case {
        const char* name;
        std::string file;
        size_t partners;
        const char* message;
    };
    // Faults in single rows and in the whole file differ: of three rows with two of the wrong
    // type, one partner remains, while 65 good rows, one over the limit, give none and not the
    // first 64. The truncated text ends after the first label, in the middle of a row.
    const Case cases[] = {
        {"two partners", rows(2), 2, ""},
        {"truncated", rows(2).substr(0, 30), 0, "settings/privacy_partners.json at line 1, column"},
        {"nested too deep", R"({"partners": )" + std::string(100000, '[') + std::string(100000, ']') + "}", 0,
         "nested deeper than 64 levels"},
        {"a number beyond a double", R"({"partners": [], "n": 1e999})", 0, "number overflow parsing '1e999'"},
        {"the list of the wrong type", R"({"partners": {"a": 1}})", 0, "has no \"partners\" list"},
        {"rows of the wrong type", R"({"partners": [1, {"label": 5, "link": "x"}, )" + row + "]}", 1,
         "a partner without a label and a link is left out"},
        {"too many partners", rows(65), 0, "partners: has 65 entries; at most 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directories(root / "settings");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the file is read back.
        std::ofstream(root / "settings" / "privacy_partners.json") << c.file;
        engine::Resources::SetRoot(root.string());
        testing_support::Harness h;
        EXPECT_EQ(LoadPrivacyPartners().size(), c.partners);
        if (*c.message) {
            EXPECT_TRUE(h.log.Contains(c.message)) << "no line says \"" << c.message << "\"";
        }
    }
    // The resource root is shared by the whole process, so it goes back to the real assets before
    // the directory is removed. Later tests would otherwise look for their files in a deleted
    // place.
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    fs::remove_all(root);
}

}  // namespace
