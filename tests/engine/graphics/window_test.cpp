#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/application.h"
#include "engine/graphics/window.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

namespace {

bool HaveCommand(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// The real window under a virtual X server: xdotool presses the overlay button
// and drags the box; the program's report and its screenshot show both worked.
TEST(WindowSmoke, MouseDragMovesTheBoxAndTheScreenshotShowsTheScene) {
    if (!HaveCommand("xvfb-run") || !HaveCommand("xdotool") || !HaveCommand("timeout")) {
        GTEST_SKIP() << "xvfb-run, xdotool or timeout is not installed: window smoke test skipped";
    }
    const std::filesystem::path binary = std::filesystem::path(ROPESLIDE_BINARY_DIR) / "app" / "windowtest";
    const std::filesystem::path script =
        std::filesystem::path(ROPESLIDE_SOURCE_DIR) / "tests" / "engine" / "graphics" / "window_smoke.sh";
    ASSERT_TRUE(std::filesystem::exists(binary)) << binary << " is not built";

    const std::filesystem::path out =
        std::filesystem::temp_directory_path() /
        ("ropeslide_window_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
         std::to_string(std::rand()));
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    // The outer timeout bounds everything, should X or the program hang. The GL
    // driver is unloaded before a sanitizer build's leak check, so what it keeps
    // reads as leaks from an unknown module that no suppression can name.
    const std::string command = "env -u DISPLAY ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0} timeout 120 xvfb-run -a -s \"-screen 0 540x960x24\" sh '" +
                                script.string() + "' '" + binary.string() + "' '" + out.string() + "' > '" +
                                (out / "smoke.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    const std::string report = ReadAll(out / "smoke.txt");
    ASSERT_EQ(status, 0) << report;

    EXPECT_NE(report.find("dragged: yes"), std::string::npos) << report;
    EXPECT_NE(report.find("button pressed: yes"), std::string::npos) << report;
    float x = 0, y = 0, z = 0;
    const size_t at = report.find("final position:");
    ASSERT_NE(at, std::string::npos) << report;
    ASSERT_EQ(std::sscanf(report.c_str() + at, "final position: %f %f %f", &x, &y, &z), 3);
    EXPECT_GT(std::abs(x) + std::abs(z), 0.5f) << "the box did not move from the origin";
    EXPECT_NEAR(y, 0.5f, 1e-3f);

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load((out / "shot.png").string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << "no readable screenshot: " << report;
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    double sum = 0, sumSq = 0;
    const size_t count = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < count; ++i) {
        double lum = 0.299 * pixels[i * 4] + 0.587 * pixels[i * 4 + 1] + 0.114 * pixels[i * 4 + 2];
        sum += lum;
        sumSq += lum * lum;
    }
    const double mean = sum / count;
    EXPECT_GT(sumSq / count - mean * mean, 100.0) << "the screenshot is nearly one flat colour";
    // Rows are top first in the file: the sky above, the released (orange) button near the bottom.
    auto pixel = [&](int px, int pyFromTop) {
        return pixels + (static_cast<size_t>(pyFromTop) * w + px) * 4;
    };
    const unsigned char* sky = pixel(270, 20);
    EXPECT_GT(sky[2], sky[0]);
    const unsigned char* button = pixel(270, 850);
    EXPECT_GT(button[0], 200);
    EXPECT_LT(button[2], 80);
    stbi_image_free(pixels);
    std::filesystem::remove_all(out);
}

TEST(FramePacer, HoldsTheTargetRateAndFollowsTheApplicationSetting) {
    // Lower bounds only: a busy machine may make frames longer, never shorter.
    engine::FramePacer pacer(100);
    pacer.Wait();
    for (int i = 0; i < 5; ++i)
        EXPECT_GE(pacer.Wait(), 0.0099);

    engine::Application::SetTargetFrameRate(50);
    engine::FramePacer following;
    following.Wait();
    EXPECT_GE(following.Wait(), 0.0199);
    engine::Application::SetTargetFrameRate(-1);

    engine::FramePacer free(0);
    free.Wait();
    EXPECT_LT(free.Wait(), 0.5);
}
