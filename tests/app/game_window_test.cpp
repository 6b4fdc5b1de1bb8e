// The game in a real window under Xvfb: a real X input tool taps the start
// screen and drags level 1's rope along its recorded solution; the stored level
// must then be 2.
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

namespace fs = std::filesystem;
using testing_support::HaveTool;

namespace {

// A shell script that waits for the window, taps it, then replays the track with xdotool.
std::string DragScript(const nlohmann::json& track, const std::string& game, const std::string& dataDir) {
    std::ostringstream s;
    s << "#!/bin/sh\nset -u\n";
    s << testing_support::StartAndFindWindow("\"" + game + "\" --assets \"" + ROPESLIDE_ASSETS_DIR +
                                             "\" --data-dir \"" + dataDir + "\" --frames 2400 > \"" +
                                             dataDir + "/game.txt\" 2>&1");
    s << "sleep 3\n";  // the level loads behind the start screen
    s << testing_support::ClickAt(270, 480) << "sleep 1\n";
    s << testing_support::ReplayTrack(track);
    s << "sleep 20\nkill $pid 2>/dev/null\nwait $pid\nexit 0\n";
    return s.str();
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

}  // namespace
