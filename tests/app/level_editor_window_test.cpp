// The level editor in a real window under Xvfb, driven by a real X input tool:
// two objects placed with the keys, one dragged, the layout saved under a typed
// name, everything destroyed, the file loaded again and saved once more.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/support/window_session.h"

namespace fs = std::filesystem;
using testing_support::HaveTool;

namespace {

// Window points (origin top-left) of the editor's panel at 540x960.
constexpr const char* NAME_FIELD = "330 84";
constexpr const char* SAVE = "102 145";
constexpr const char* LOAD = "270 145";
constexpr const char* DESTROY_ALL = "438 145";

std::string EditorScript(const std::string& game, const std::string& dataDir) {
    const std::string marks = dataDir + "/marks";
    std::ostringstream s;
    s << "#!/bin/sh\nset -u\nmkdir -p \"" << marks << "\"\n";
    s << testing_support::SettleFunction(marks);
    s << testing_support::StartAndFindWindow("\"" + game + "\" --level-editor --assets \"" +
                                             ROPESLIDE_ASSETS_DIR + "\" --data-dir \"" + dataDir + "\"" +
                                             testing_support::FrameMarkArgs(marks, 30) + " > \"" + dataDir +
                                             "/editor.txt\" 2>&1");
    s << "settle || exit 1\n";
    // Each action goes through frames of its own before the next one.
    s << "at() { xdotool mousemove --window \"$wid\" $1 $2; settle; }\n";
    s << "click() { at $1 $2; xdotool click 1; settle; }\n";
    // Types a level name into the emptied field and presses a button.
    s << "named() { click " << NAME_FIELD << "; xdotool key --delay 30 --repeat 12 BackSpace; "
      << "xdotool type --delay 60 \"$1\"; settle; click $2 $3; }\n";
    // Saves under a name and waits for the file.
    s << "saved() { named $1 " << SAVE << "; for _ in $(seq 1 600); do [ -f \"" << dataDir
      << "/levels/$1.json\" ] && break; sleep 0.1; done; settle; }\n";
    s << "at 150 520; xdotool key 1; settle\n";  // a prop
    s << "at 380 600; xdotool key 2; settle\n";  // a tower
    s << "saved placed\n";
    // Drag the prop up the screen, away from the camera.
    s << "at 150 520; xdotool mousedown 1; settle\n";
    s << "for y in 505 490 475 460 445 430 420; do xdotool mousemove --window \"$wid\" 150 $y; sleep 0.05; "
         "done\n";
    s << "settle; xdotool mouseup 1; settle\n";
    s << "saved first\n";
    s << "click " << DESTROY_ALL << "\n";
    s << "saved gone\n";
    s << "named first " << LOAD << "\n";
    s << "saved again\n";
    s << "kill $pid 2>/dev/null\nwait $pid\nexit 0\n";
    return s.str();
}

nlohmann::json Records(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return nullptr;
    return nlohmann::json::parse(in, nullptr, false)["editorObjects"];
}

float Coord(const nlohmann::json& record, const char* axis) {
    return record["position"][axis].get<float>();
}

TEST(LevelEditorWindow, PlacedObjectsComeBackFromTheirFileAfterDestroyAll) {
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is missing; the window test needs both";
    const std::string game = std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide";
    ASSERT_TRUE(fs::exists(game)) << "build the ropeslide target first";

    const fs::path dir = fs::temp_directory_path() / ("rs_editor_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "edit.sh";
    std::ofstream(script) << EditorScript(game, dir.string());
    const std::string command = "timeout 120 xvfb-run -a -s \"-screen 0 540x960x24\" sh \"" +
                                script.string() + "\" > \"" + (dir / "run.txt").string() + "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream editorLog(dir / "editor.txt");
    const std::string log((std::istreambuf_iterator<char>(editorLog)), {});
    ASSERT_EQ(status, 0) << log;

    const fs::path levels = dir / "levels";
    const nlohmann::json placed = Records(levels / "placed.json");
    const nlohmann::json first = Records(levels / "first.json");
    ASSERT_TRUE(placed.is_array()) << log;
    ASSERT_TRUE(first.is_array()) << log;
    ASSERT_EQ(placed.size(), 2u) << log;
    EXPECT_EQ(placed[0]["prefabType"], 0);
    EXPECT_EQ(placed[1]["prefabType"], 1);

    // The drag moved the prop away from the camera at its height; the tower stayed.
    ASSERT_EQ(first.size(), 2u) << log;
    EXPECT_GT(Coord(first[0], "z") - Coord(placed[0], "z"), 1.5f);
    EXPECT_FLOAT_EQ(Coord(first[0], "y"), Coord(placed[0], "y"));
    EXPECT_EQ(first[1], placed[1]);

    EXPECT_EQ(Records(levels / "gone.json"), nlohmann::json::array()) << "destroy all left something\n"
                                                                      << log;

    // Loaded back from "first", the scene saves the same layout again.
    const nlohmann::json again = Records(levels / "again.json");
    ASSERT_TRUE(again.is_array()) << log;
    ASSERT_EQ(again.size(), 2u) << log;
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(again[i]["prefabType"], first[i]["prefabType"]);
        for (const char* axis : {"x", "y", "z"})
            EXPECT_NEAR(Coord(again[i], axis), Coord(first[i], axis), 1e-4f) << i << axis;
    }
    fs::remove_all(dir);
}

}  // namespace
