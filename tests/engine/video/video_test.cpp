// Videos: written at build time, decoded into a texture, fetched from a server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/world.h"
#include "engine/graphics/texture_registry.h"
#include "engine/net/web_requests.h"
#include "engine/video/video_decoder.h"
#include "engine/video/video_player.h"
#include "engine/video/video_writer.h"
#include "tests/support/harness.h"
#include "tests/support/harness_local_server.h"

namespace fs = std::filesystem;
using testing_support::Harness;

namespace {

// 20 frames at 10 per second make the 2 seconds that the duration check expects.
constexpr int W = 64, H = 48, FPS = 10, FRAMES = 20;

// Frame i: the top half red, the bottom half blue, and a green column at x = 2i.
void Pattern(int i, std::vector<uint8_t>& rgba) {
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Row 0 is the top row here, while the decoder returns the bottom row first, so the
            // tests count rows the other way round.
            uint8_t* p = &rgba[(static_cast<size_t>(y) * W + x) * 4];
            const bool top = y < H / 2;
            p[0] = top ? 230 : 20;
            // The column is three pixels wide: frame 10 covers x from 19 to 21. Compression may
            // shift the levels, so the tests compare 230 and 20 with the loose bounds 150 and 100.
            p[1] = std::abs(x - 2 * i) <= 1 ? 230 : 20;
            p[2] = top ? 20 : 230;
            p[3] = 255;
        }
    }
}

// Binary mode keeps line-end translation away from the bytes. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class VideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::WriteVideo(file.string(), W, H, FPS, FRAMES, Pattern));
        bytes = ReadAll(file);
    }
    // Runs even when SetUp failed; fs::remove just returns false if the file was never written.
    void TearDown() override { fs::remove(file); }

    // The process id keeps test processes that run side by side from writing to the same file.
    fs::path file = fs::temp_directory_path() / ("rs_video_" + std::to_string(::getpid()) + ".mp4");
    std::string bytes;
};

TEST_F(VideoTest, AWrittenVideoDecodesFrameByFrameBottomRowFirst) {
    engine::VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(bytes, 480)) << decoder.Error();
    EXPECT_EQ(decoder.Width(), W);
    EXPECT_EQ(decoder.Height(), H);
    // The tolerance allows for one frame of 0.1 s more or less.
    EXPECT_NEAR(decoder.Duration(), 2.0, 0.15);
    int frames = 0;
    double last = -1;
    while (decoder.NextFrame()) {
        EXPECT_GT(decoder.FrameTime(), last);
        last = decoder.FrameTime();
        if (frames == 10) {
            const auto& px = decoder.Pixels();
            // x = 40 stays clear of the green column. Index 5 * W counts from the bottom, so this
            // pixel is blue, and (H - 5) * W lands in the red half.
            const uint8_t* bottom = &px[(5 * W + 40) * 4];        // row 5 from the bottom
            const uint8_t* top = &px[((H - 5) * W + 40) * 4];     // row 5 from the top
            const uint8_t* column = &px[((H - 5) * W + 20) * 4];  // the green column of frame 10
            EXPECT_GT(bottom[2], 150);
            EXPECT_LT(bottom[0], 100);
            EXPECT_GT(top[0], 150);
            EXPECT_GT(column[1], 150);
        }
        ++frames;
    }
    EXPECT_EQ(frames, FRAMES);
    ASSERT_TRUE(decoder.Rewind());
    ASSERT_TRUE(decoder.NextFrame());
    EXPECT_NEAR(decoder.FrameTime(), 0, 1e-6);
}

TEST_F(VideoTest, BytesThatAreNotAPlayableVideoAreRefusedWithAReason) {
    const std::string cases[] = {
        "",
        "not a video at all",
        bytes.substr(0, bytes.size() / 3),
        std::string("\x89PNG\r\n\x1a\n", 8) + std::string(500, '\0'),
    };
    for (const auto& c : cases) {
        engine::VideoDecoder decoder;
        if (decoder.Open(c, 480)) {
            // A cut file may open; it must then end early rather than crash.
            int frames = 0;
            // The limit of 1000 turns a decoder that never ends into a failed count instead of a
            // test that hangs.
            while (decoder.NextFrame() && frames < 1000)
                ++frames;
            EXPECT_LT(frames, FRAMES);
        } else {
            EXPECT_FALSE(decoder.Error().empty());
        }
    }
    engine::VideoDecoder wide;
    // A limit of 32 halves the 64 by 48 picture and keeps its shape, while the 480 used above
    // leaves it at full size.
    ASSERT_TRUE(wide.Open(bytes, 32));
    EXPECT_EQ(wide.Width(), 32);
    EXPECT_EQ(wide.Height(), 24);
}

TEST_F(VideoTest, APlayerFetchesItsVideoAndShowsItOnRealTime) {
    // Declared before the harness and so destroyed after it: the server is still there while the
    // world shuts down.
    testing_support::LocalPublisherServer server(file.string());
    ASSERT_TRUE(server.Running());
    Harness h;
    h.world.AddSystem<engine::net::WebRequests>();
    engine::GameObject& go = engine::CreateGameObject("Box");
    auto& player = go.AddComponent<engine::VideoPlayer>();
    player.url = server.Base() + "/media/" + file.filename().string();
    player.Prepare();
    // The fetch takes real time, not game time. The wait ends on success and on failure alike, so
    // IsPrepared has to be checked afterwards.
    ASSERT_TRUE(h.UntilRealTime([&] { return !player.IsPreparing(); }));
    ASSERT_TRUE(player.IsPrepared());
    const engine::TextureImage* image = engine::TextureRegistry::Get(player.Texture());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, W);

    player.Play();
    // Frames may have been shown before this point, so only the difference is counted.
    const int before = player.FramesShown();
    h.Seconds(1.0);  // 10 frames of video in one second, whatever the game's frame rate
    EXPECT_NEAR(player.FramesShown() - before, FPS, 1);
    // 1.0 + 2.5 s of play is well past the 2 s of the video, so a player that does not loop would
    // have stopped.
    h.Seconds(2.5);  // past the end: it loops
    EXPECT_TRUE(player.IsPlaying());

    int errors = 0;
    player.errorReceived.Add([&](const std::string&) { ++errors; });
    for (const std::string& url :
         {std::string("http://example.com/promo.mp4"), server.Base() + "/media/missing.mp4"}) {
        player.url = url;
        player.Prepare();
        ASSERT_TRUE(h.UntilRealTime([&] { return !player.IsPreparing(); }));
        EXPECT_FALSE(player.IsPrepared());
        // The player held a prepared video before this loop, so a texture of 0 shows that a failed
        // Prepare drops the old picture.
        EXPECT_EQ(player.Texture(), 0u);
    }
    EXPECT_EQ(errors, 2);
}

// A file is read whole, so only a plain file within the download bound is: a
// folder, a device or a file beyond the bound is refused before any read.
TEST_F(VideoTest, AFilePlaysOnlyWhenItIsAPlainFileWithinTheBound) {
    Harness h;
    engine::GameObject& go = engine::CreateGameObject("Box");
    auto& player = go.AddComponent<engine::VideoPlayer>();
    struct Case {
        std::string url;
        // The bound is inclusive: a file of exactly this many bytes plays, and with one byte less
        // allowed it is refused.
        size_t bound;
        bool prepared;
        const char* reason;
    };
    const Case cases[] = {
        {file.string(), bytes.size(), true, ""},
        {file.string(), bytes.size() - 1, false, "the file is larger than"},
        {fs::temp_directory_path().string(), bytes.size(), false, "not a file that can be read"},
        {(file.string() + ".missing"), bytes.size(), false, "not a file that can be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url + " within " + std::to_string(c.bound));
        std::string reason;
        engine::EventHandle handle = player.errorReceived.Add([&](const std::string& why) { reason = why; });
        player.url = c.url;
        player.maxDownloadBytes = c.bound;
        player.Prepare();
        // The handler writes to a string local to this pass of the loop, so it is removed before
        // that string goes away.
        player.errorReceived.Remove(handle);
        EXPECT_EQ(player.IsPrepared(), c.prepared);
        // No frame or wait comes after Prepare: for a local path the outcome is settled before the
        // call returns.
        EXPECT_FALSE(player.IsPreparing());
        if (*c.reason) {
            EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
        }
    }
}

}  // namespace
