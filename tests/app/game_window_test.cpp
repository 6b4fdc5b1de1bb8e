// The game in a real window under Xvfb: a real X input tool taps the start
// screen and drags a level's rope along its recorded solution. Level 1 must
// then be won; level 10's screenshots, with the game's account of what each
// shows, must look right to a player.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/storage/key_value_store.h"
#include "tests/support/window_session.h"

// The test's own copy of the PNG reader, as the engine keeps its copy to itself.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace fs = std::filesystem;
using testing_support::HaveTool;

namespace {

// A shell script that waits for the window, taps it, then replays the track with xdotool.
// `boostPrompt`: from level 4 on a prompt offers boosts first; its "No thanks" shows after 2 s.
std::string DragScript(const nlohmann::json& track, const std::string& game, const std::string& dataDir,
                       const std::string& extra = "", int frames = 2400, bool boostPrompt = false) {
    std::ostringstream s;
    s << "#!/bin/sh\nset -u\n";
    s << testing_support::StartAndFindWindow(
        "\"" + game + "\" --assets \"" + ROPESLIDE_ASSETS_DIR + "\" --data-dir \"" + dataDir +
        "\" --frames " + std::to_string(frames) + " " + extra + " > \"" + dataDir + "/game.txt\" 2>&1");
    s << "sleep 3\n";  // the level loads behind the start screen
    s << testing_support::ClickAt(270, 480) << "sleep 1\n";
    if (boostPrompt) s << "sleep 1.5\n" << testing_support::ClickAt(270, 832) << "sleep 1\n";
    s << testing_support::ReplayTrack(track);
    s << "sleep 20\nkill $pid 2>/dev/null\nwait $pid\nexit 0\n";
    return s.str();
}

// Runs the script under Xvfb at the phone-sized screen; the game's log when it fails.
int RunUnderXvfb(const fs::path& dir, const std::string& script, std::string& log) {
    const fs::path file = dir / "play.sh";
    std::ofstream(file) << script;
    const std::string command = "timeout 150 xvfb-run -a -s \"-screen 0 540x960x24\" sh \"" + file.string() +
                                "\" > \"" + (dir / "run.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream gameLog(dir / "game.txt");
    log.assign(std::istreambuf_iterator<char>(gameLog), {});
    return status;
}

nlohmann::json LevelFile(int n) {
    std::ifstream in(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/" + std::to_string(n) + ".json");
    return nlohmann::json::parse(in);
}

struct Shot {
    std::string png;
    nlohmann::json report;
};

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    bool Load(const std::string& path) {
        int n = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 3);
        if (!data) return false;
        rgb.assign(data, data + static_cast<size_t>(w) * h * 3);
        stbi_image_free(data);
        return true;
    }
    // Share of the pixels in the bottom `rows` rows within `tolerance` of a colour (0..1 channels).
    double ShareNear(const std::vector<float>& colour, int rows, double tolerance) const {
        int near = 0, all = 0;
        for (int y = h - rows; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
                double d = 0;
                for (int c = 0; c < 3; ++c)
                    d += std::pow(p[c] / 255.0 - colour[c], 2);
                near += std::sqrt(d) <= tolerance ? 1 : 0;
                ++all;
            }
        }
        return all ? static_cast<double>(near) / all : 0;
    }
};

bool Overlap(const nlohmann::json& a, const nlohmann::json& b) {
    return a[0].get<float>() < b[2].get<float>() && b[0].get<float>() < a[2].get<float>() &&
           a[1].get<float>() < b[3].get<float>() && b[1].get<float>() < a[3].get<float>();
}

TEST(GameWindow, DraggingLevelOnesRopeWithTheMouseWinsIt) {
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is missing; the window test needs both";
    const std::string game = std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide";
    ASSERT_TRUE(fs::exists(game)) << "build the ropeslide target first";
    std::ifstream in(std::string(ROPESLIDE_ASSETS_DIR) + "/levels/1.json");
    nlohmann::json level = nlohmann::json::parse(in);
    ASSERT_TRUE(level.contains("solution"));

    const fs::path dir = fs::temp_directory_path() / ("rs_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "play.sh";
    std::ofstream(script) << DragScript(level["solution"], game, dir.string());
    const std::string command = "timeout 120 xvfb-run -a -s \"-screen 0 540x960x24\" sh \"" +
                                script.string() + "\" > \"" + (dir / "run.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream gameLog(dir / "game.txt");
    std::string logText((std::istreambuf_iterator<char>(gameLog)), {});
    ASSERT_EQ(status, 0) << logText;

    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((dir / "store.db").string()));
    EXPECT_EQ(store.GetInt("level"), 2) << logText;
    store.Close();
    fs::remove_all(dir);
}

TEST(GameWindow, ALevelOnScreenHasItsWorldAndKeepsTowerAndLabelsClearOfEachOtherAndTheHud) {
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is missing; the window test needs both";
    const std::string game = std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide";
    ASSERT_TRUE(fs::exists(game)) << "build the ropeslide target first";
    const fs::path dir = fs::temp_directory_path() / ("rs_screens_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        engine::KeyValueStore store;  // level 10: the boss, the most labels of the first block
        ASSERT_TRUE(store.Open((dir / "store.db").string()));
        store.SetInt("valuesSet", 1);
        store.SetInt("level", 10);
        store.Save();
        store.Close();
    }
    constexpr int FRAMES = 1500, EVERY = 15;
    std::string extra = "--screen-report";
    for (int f = EVERY; f < FRAMES; f += EVERY)
        extra += " --screenshot-at " + std::to_string(f) + " \"" +
                 (dir / ("f" + std::to_string(f) + ".png")).string() + "\"";
    std::string log;
    ASSERT_EQ(RunUnderXvfb(
                  dir, DragScript(LevelFile(10)["solution"], game, dir.string(), extra, FRAMES, true), log),
              0)
        << log;

    std::vector<Shot> shots;
    for (int f = EVERY; f < FRAMES; f += EVERY) {
        const fs::path png = dir / ("f" + std::to_string(f) + ".png");
        std::ifstream report(png.string() + ".json");
        if (!fs::exists(png) || !report) continue;
        shots.push_back({png.string(), nlohmann::json::parse(report)});
    }
    ASSERT_FALSE(shots.empty()) << log;
    auto phaseSeen = [&](const char* phase) {
        return std::any_of(shots.begin(), shots.end(),
                           [&](const Shot& s) { return s.report["phase"] == phase; });
    };
    for (const char* phase : {"rope", "fight", "tower", "won"})
        EXPECT_TRUE(phaseSeen(phase)) << "no screenshot of the " << phase << " phase";

    int fights = 0, settledTowers = 0;
    for (size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        const nlohmann::json& r = s.report;
        const std::string phase = r["phase"];
        const int w = r["screen"][0], h = r["screen"][1];
        // Two world texts a player sees on top of each other read as neither.
        const nlohmann::json& texts = r["texts"];
        for (size_t a = 0; a < texts.size(); ++a) {
            for (size_t b = a + 1; b < texts.size(); ++b) {
                EXPECT_FALSE(Overlap(texts[a]["rect"], texts[b]["rect"]))
                    << s.png << " (" << phase << "): \"" << texts[a]["text"].get<std::string>() << "\" of "
                    << texts[a]["object"].get<std::string>() << " covers \""
                    << texts[b]["text"].get<std::string>() << "\" of "
                    << texts[b]["object"].get<std::string>();
            }
        }
        // Behind the fight the ground fills the bottom of the screen, in the ground's own colour.
        if (phase == "fight") {
            ASSERT_TRUE(r["ground"].is_array()) << s.png << ": no ground under the fight";
            Image img;
            ASSERT_TRUE(img.Load(s.png)) << s.png;
            const std::vector<float> ground = r["ground"].get<std::vector<float>>();
            EXPECT_GT(img.ShareNear(ground, h / 10, 0.12), 0.6)
                << s.png << ": the bottom of the fight is not ground";
            ++fights;
        }
        // Once the camera has come to rest on it, the whole tower is below the HUD and on the screen.
        const bool settled = i + 1 < shots.size() && shots[i + 1].report["camera"] == r["camera"];
        if ((phase == "tower" || phase == "won") && settled && r["tower"].is_array()) {
            const nlohmann::json& t = r["tower"];
            EXPECT_GE(t[1].get<float>(), r["hudBottom"].get<float>())
                << s.png << ": the tower reaches into the HUD";
            EXPECT_GE(t[0].get<float>(), 0) << s.png;
            EXPECT_LE(t[2].get<float>(), w) << s.png;
            EXPECT_LE(t[3].get<float>(), h) << s.png << ": the tower's foot is off the screen";
            ++settledTowers;
        }
    }
    EXPECT_GT(fights, 0);
    EXPECT_GT(settledTowers, 0);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
