// The cross-promotion box in the game's real window (Xvfb): fetched from the
// development server, asked to show, it plays the build's promotion video.
#include <gtest/gtest.h>

// The screenshot is read here with a private copy of the decoder.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <signal.h>
#include <stb_image.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "content/game_systems.h"
#include "content/main_scene.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/graphics/graphics.h"
#include "engine/net/web_requests.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "engine/video/video_player.h"
#include "publisher/ads.h"
#include "publisher/device_info.h"
#include "tests/support/harness_local_server.h"

namespace fs = std::filesystem;

namespace {

// An X server of this test's own, on a display number it picks itself.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "540x960x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        char buffer[16] = {};
        const ssize_t n = read(fds[0], buffer, sizeof(buffer) - 1);
        close(fds[0]);
        if (n > 0)
            display = ":" + std::string(buffer, static_cast<size_t>(n - (buffer[n - 1] == '\n' ? 1 : 0)));
    }
    ~Xvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string display;

private:
    pid_t pid = -1;
};

// Distinct colours in a rectangle of the picture (top-left origin), counted coarsely.
int Colours(const std::string& png, int x0, int y0, int x1, int y1) {
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(png.c_str(), &w, &h, &n, 3);
    if (!px) return 0;
    std::set<int> seen;
    for (int y = y0; y < y1 && y < h; ++y)
        for (int x = x0; x < x1 && x < w; ++x) {
            const unsigned char* p = px + (static_cast<size_t>(y) * w + x) * 3;
            seen.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    stbi_image_free(px);
    return static_cast<int>(seen.size());
}

// Exit codes of the window session.
constexpr int NO_WINDOW = 10, NOT_SHOWN = 11, FEW_FRAMES = 12;

// The game with its window: the box is asked to show, plays a second of its
// video, and the screen is written to `shot`.
int ShowTheBox(const std::string& shot) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    engine::World world;
    GameSystemsOptions options;
    options.headless = false;
    options.generatedAssets = std::string(ROPESLIDE_BINARY_DIR) + "/generated_assets";
    AddGameSystems(world, options);
    engine::Graphics* graphics = engine::Graphics::Get();
    if (!graphics || graphics->IsHeadless()) return NO_WINDOW;
    RegisterGameScenes(world);
    engine::SceneManager::LoadScene("Main");
    Ads* box = BaseManager::CROSSPROMO.Get();
    if (!box) return NOT_SHOWN;
    box->Show();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!box->IsShown() && std::chrono::steady_clock::now() < end)
        world.StepFrame(1.0 / 60);
    if (!box->IsShown()) return NOT_SHOWN;
    for (int i = 0; i < 70; ++i)
        world.StepFrame(1.0 / 60);  // a second of the video
    const bool played = box->videoPlayer->FramesShown() > 15;
    graphics->RequestScreenshot(shot);
    world.StepFrame(1.0 / 60);
    world.StepFrame(1.0 / 60);
    world.Quit();
    world.GetSystem<engine::net::WebRequests>()->Drain(5);
    return played ? 0 : FEW_FRAMES;
}

TEST(CrossPromoWindow, TheBoxPlaysItsVideoInTheWindow) {
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is missing";
    testing_support::LocalPublisherServer server(testing_support::LocalPublisherServer::BuiltVideo());
    ASSERT_TRUE(server.Running());
    Xvfb x;
    ASSERT_FALSE(x.display.empty());
    setenv("DISPLAY", x.display.c_str(), 1);
    setenv("QV_URL_PROD", server.ApiBase().c_str(), 1);

    const fs::path shot =
        fs::temp_directory_path() / ("rs_cross_promo_" + std::to_string(::getpid()) + ".png");
    // The window session runs in a child process of its own: the windowing
    // libraries keep what they allocate until the process ends, and the
    // sanitizer build's leak check must not count that.
    const pid_t child = fork();
    if (child == 0) _exit(ShowTheBox(shot.string()));
    int status = -1;
    waitpid(child, &status, 0);
    unsetenv("QV_URL_PROD");
    ASSERT_TRUE(WIFEXITED(status));
    const int result = WEXITSTATUS(status);
    ASSERT_NE(result, NO_WINDOW) << "no window on " << x.display;
    ASSERT_NE(result, NOT_SHOWN) << "the box did not show";
    EXPECT_NE(result, FEW_FRAMES) << "the video hardly played";
    ASSERT_EQ(result, 0);
    ASSERT_TRUE(fs::exists(shot));
    // The box sits at the bottom right (340 x 270 canvas units, half that in
    // pixels at 540 x 960); its video holds sky, tower, grass and ball colours.
    EXPECT_GT(Colours(shot.string(), 370, 645, 510, 725), 12);
    if (const char* keep = std::getenv("ROPESLIDE_KEEP_SCREENSHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    fs::remove(shot);
    EXPECT_EQ(server.Received("/v6/ads/display").size(), 1u);
}

}  // namespace
