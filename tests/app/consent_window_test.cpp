// The consent panel in a real window under Xvfb, driven with a real X input
// tool: in a region where consent applies, the first launch asks before any
// advertisement is set up, the player's choice is stored, and the next launch
// plays without asking.
#include <gtest/gtest.h>

// The screenshots are read here with a private copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "tests/support/window_session.h"

namespace fs = std::filesystem;

namespace {

// Where the panel's controls are in the 540 x 960 window.
constexpr const char* NO_LET_ME_CHOOSE = "270 790";
constexpr const char* NEXT = "270 790";
constexpr const char* ADS_SWITCH = "95 465";
constexpr const char* CONFIRM = "270 700";
constexpr int SHOT_FRAME = 120;

// Starts the game, waits for its window and for the screenshot, then clicks
// each point in turn, each in frames of its own, and ends the game once the
// answer has set up the ads; without clicks it lets the game end by itself.
std::string Script(const std::string& game, const fs::path& assets, const fs::path& dir,
                   const std::string& shot, const std::vector<std::string>& clicks) {
    const std::string marks = (dir / "marks").string();
    std::ostringstream s;
    s << "#!/bin/sh\nset -u\nrm -rf \"" << marks << "\"; mkdir -p \"" << marks << "\"\n";
    s << testing_support::SettleFunction(marks);
    const std::string frames =
        clicks.empty() ? "300" : "100000" + testing_support::FrameMarkArgs(marks, SHOT_FRAME + 15, 15);
    s << testing_support::StartAndFindWindow("\"" + game + "\" --assets \"" + assets.string() + "\" --data-dir \"" +
                                             dir.string() + "\" --screenshot-at " + std::to_string(SHOT_FRAME) +
                                             " \"" + shot + "\" --frames " + frames + " >> \"" +
                                             (dir / "game.txt").string() + "\" 2>&1");
    s << "for _ in $(seq 1 1200); do [ -f \"" << shot << "\" ] && break; sleep 0.1; done\n";
    if (clicks.empty()) {
        s << "wait $pid\nexit 0\n";
        return s.str();
    }
    for (const auto& p : clicks)
        s << "settle || exit 1\nxdotool mousemove --window \"$wid\" " << p << " click 1\n";
    // The answer set up the banner: the panel is done with.
    const std::string record = (dir / "mediation.jsonl").string();
    s << "for _ in $(seq 1 1200); do grep -q CreateBanner \"" << record
      << "\" 2>/dev/null && break; sleep 0.1; done\n";
    s << "settle\nkill $pid 2>/dev/null\nwait $pid\nexit 0\n";
    return s.str();
}

// The panel's dark backdrop covers the sky at the top of the screen.
bool PanelOnScreen(const std::string& png) {
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!pixels) return false;
    const unsigned char* p = pixels + (static_cast<size_t>(40) * w + w / 2) * 3;  // top centre
    const bool dark = p[0] + p[1] + p[2] < 150;
    stbi_image_free(pixels);
    return dark;
}

std::vector<nlohmann::json> Records(const fs::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

int FirstFrameOf(const std::vector<nlohmann::json>& lines, const std::string& call) {
    for (const auto& l : lines)
        if (l.value("call", "") == call) return l.value("frame", -1);
    return -1;
}

TEST(ConsentWindow, AsksOnceBeforeTheAdsAndKeepsTheChoice) {
    if (!testing_support::HaveTool("xvfb-run") || !testing_support::HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is missing; the window test needs both";
    const std::string game = std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide";
    ASSERT_TRUE(fs::exists(game)) << "build the ropeslide target first";

    const fs::path dir = fs::temp_directory_path() / ("rs_consent_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The game's assets, with the simulated mediation SDK placing the player
    // where consent applies and recording its calls.
    const fs::path assets = dir / "assets";
    fs::copy(ROPESLIDE_ASSETS_DIR, assets, fs::copy_options::recursive);
    const fs::path mediationFile = assets / "settings" / "sim_ad_mediation.json";
    nlohmann::json mediation = nlohmann::json::parse(std::ifstream(mediationFile));
    mediation["consentDialogApplies"] = true;
    mediation["recordFile"] = "mediation.jsonl";  // inside the data folder
    std::ofstream(mediationFile) << mediation.dump(2);

    auto run = [&](const std::string& shot, const std::vector<std::string>& clicks) {
        const fs::path script = dir / "play.sh";
        std::ofstream(script) << Script(game, assets, dir, shot, clicks);
        const std::string command = "timeout 180 xvfb-run -a -s \"-screen 0 540x960x24\" sh \"" +
                                    script.string() + "\" > \"" + (dir / "run.txt").string() + "\" 2>&1";
        return std::system(command.c_str());
    };
    std::string log;
    auto readLog = [&] {
        std::ifstream in(dir / "game.txt");
        log.assign(std::istreambuf_iterator<char>(in), {});
    };

    // First launch: the panel, and no advertisement until it is answered.
    const std::string firstShot = (dir / "first.png").string();
    ASSERT_EQ(run(firstShot, {NO_LET_ME_CHOOSE, NEXT, ADS_SWITCH, CONFIRM}), 0);
    readLog();
    EXPECT_TRUE(PanelOnScreen(firstShot)) << log;
    const auto first = Records(dir / "mediation.jsonl");
    const int banner = FirstFrameOf(first, "CreateBanner");
    EXPECT_GT(banner, SHOT_FRAME) << "an ad was set up while the panel was open";
    EXPECT_GT(FirstFrameOf(first, "LoadInterstitial"), SHOT_FRAME);
    bool consentBeforeAds = false;
    for (const auto& l : first) {
        if (l.value("call", "") == "SetHasUserConsent") {
            consentBeforeAds = !l["consent"].get<bool>() && l.value("frame", -1) <= banner;
            break;
        }
    }
    EXPECT_TRUE(consentBeforeAds) << "the refusal reached the SDK before its first ad";

    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((dir / "store.db").string()));
    EXPECT_EQ(store.GetInt("GDPR_ADS1", -1), 0) << log;
    EXPECT_EQ(store.GetInt("GDPR_ANALYTICS1", -1), 1) << log;
    store.Close();

    // Second launch: no question, the ads start at once with the stored answer.
    fs::rename(dir / "mediation.jsonl", dir / "first.jsonl");
    const std::string secondShot = (dir / "second.png").string();
    ASSERT_EQ(run(secondShot, {}), 0);
    readLog();
    EXPECT_FALSE(PanelOnScreen(secondShot)) << log;
    const auto second = Records(dir / "mediation.jsonl");
    EXPECT_GE(FirstFrameOf(second, "CreateBanner"), 0);
    EXPECT_LT(FirstFrameOf(second, "CreateBanner"), SHOT_FRAME);
    fs::remove_all(dir);
}

}  // namespace
