// The settings panel in the game's real window under Xvfb, driven with a real
// X input tool: the gear on the main screen opens it, the flag steps the
// language, and the main screen's texts change with it.
#include <gtest/gtest.h>

// The screenshots are read here with a private copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "tests/support/window_session.h"

namespace fs = std::filesystem;

namespace {

// Where the controls are in the 540 x 960 window.
constexpr const char* GEAR = "115 50";
constexpr const char* FLAG = "270 510";
constexpr const char* CLOSE = "450 215";
constexpr int BEFORE_FRAME = 90;
constexpr int OPEN_FRAME = 400;
constexpr int AFTER_FRAME = 700;

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    explicit Image(const std::string& png) {
        int n = 0;
        unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 3);
        if (!pixels) return;
        rgb.assign(pixels, pixels + static_cast<size_t>(w) * h * 3);
        stbi_image_free(pixels);
    }
    bool Loaded() const { return !rgb.empty(); }
    const unsigned char* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * w + x) * 3]; }
};

// Pixels of the rows y0..y1 that differ clearly between two shots.
int Changed(const Image& a, const Image& b, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < a.w; ++x) {
            const unsigned char* p = a.At(x, y);
            const unsigned char* q = b.At(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 120;
        }
    return n;
}

TEST(SettingsWindow, TheGearOpensThePanelAndTheFlagChangesTheMainScreensLanguage) {
    using testing_support::HaveTool;
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is missing; the window test needs both";
    const std::string game = std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide";
    ASSERT_TRUE(fs::exists(game)) << "build the ropeslide target first";

    const fs::path dir = fs::temp_directory_path() / ("rs_settings_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string before = (dir / "before.png").string();
    const std::string open = (dir / "open.png").string();
    const std::string after = (dir / "after.png").string();

    std::ostringstream s;
    s << "#!/bin/sh\nset -u\n";
    s << testing_support::StartAndFindWindow(
        "\"" + game + "\" --assets \"" ROPESLIDE_ASSETS_DIR "\" --data-dir \"" + dir.string() +
        "\" --screenshot-at " + std::to_string(BEFORE_FRAME) + " \"" + before + "\" --screenshot-at " +
        std::to_string(OPEN_FRAME) + " \"" + open + "\" --screenshot-at " + std::to_string(AFTER_FRAME) +
        " \"" + after + "\" --frames " + std::to_string(AFTER_FRAME + 5) + " >> \"" +
        (dir / "game.txt").string() + "\" 2>&1");
    s << "for _ in $(seq 1 600); do [ -f \"" << before << "\" ] && break; sleep 0.1; done\n";
    s << "xdotool mousemove --window \"$wid\" " << GEAR << " click 1\nsleep 0.8\n";
    s << "xdotool mousemove --window \"$wid\" " << FLAG << " click 1\nsleep 0.6\n";
    s << "for _ in $(seq 1 600); do [ -f \"" << open << "\" ] && break; sleep 0.1; done\n";
    s << "xdotool mousemove --window \"$wid\" " << CLOSE << " click 1\n";
    s << "wait $pid\nexit 0\n";
    const fs::path script = dir / "play.sh";
    std::ofstream(script) << s.str();
    const std::string command = "timeout 180 xvfb-run -a -s \"-screen 0 540x960x24\" sh \"" +
                                script.string() + "\" > \"" + (dir / "run.txt").string() + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream logFile(dir / "game.txt");
    const std::string log((std::istreambuf_iterator<char>(logFile)), {});

    const Image a(before), o(open), b(after);
    ASSERT_TRUE(a.Loaded() && o.Loaded() && b.Loaded()) << log;
    // The panel's backdrop darkens the sky at the bottom of the screen while it is open.
    const unsigned char* sky = a.At(a.w / 2, 900);
    const unsigned char* shaded = o.At(o.w / 2, 900);
    EXPECT_LT(shaded[0] + shaded[1] + shaded[2], (sky[0] + sky[1] + sky[2]) / 2) << log;
    // The level line at the top reads otherwise ("Level 1" becomes "Nivel 1").
    EXPECT_GT(Changed(a, b, 70, 130), 200) << log;
    const unsigned char* closed = b.At(b.w / 2, 900);
    EXPECT_GT(closed[0] + closed[1] + closed[2], (sky[0] + sky[1] + sky[2]) * 4 / 5)
        << "the panel is closed again";

    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((dir / "store.db").string()));
    EXPECT_EQ(store.GetString("LANGUAGE1", ""), "ES") << log;
    store.Close();
    fs::remove_all(dir);
}

}  // namespace
