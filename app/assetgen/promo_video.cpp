/*
 * Renders a short 320 by 180 clip: WritePromoVideo gives engine::WriteVideo the size, the rate, a
 * count of 72 frames and Draw as the function that paints one frame. Draw works everything out
 * from the frame number, so no state passes between frames. It repaints the whole picture from
 * back to front through Canvas, which writes straight into the RGBA buffer it is given.
 */
#include "app/assetgen/promo_video.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/video/video_writer.h"

namespace assetgen {

namespace {

constexpr int W = 320, H = 180, FPS = 24, SECONDS = 3;

// Holds a reference to the frame's buffer and never resizes it, so the buffer must already have W
// * H * 4 bytes. Here y runs down from the top, unlike in the sprite canvas.
struct Canvas {
    std::vector<uint8_t>& px;

    void Put(int x, int y, int r, int g, int b) {
        // Disc does not clip its own range, so this test is what lets the ball hang over the left
        // edge.
        if (x < 0 || y < 0 || x >= W || y >= H) return;
        uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
        p[0] = static_cast<uint8_t>(r);
        p[1] = static_cast<uint8_t>(g);
        p[2] = static_cast<uint8_t>(b);
        p[3] = 255;
    }
    void Rect(int x0, int y0, int x1, int y1, int r, int g, int b) {
        // x1 and y1 are exclusive, so rectangles that share an edge do not overlap.
        for (int y = std::max(0, y0); y < std::min(H, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(W, x1); ++x)
                Put(x, y, r, g, b);
    }
    void Disc(float cx, float cy, float radius, int r, int g, int b) {
        for (int y = static_cast<int>(cy - radius); y <= static_cast<int>(cy + radius); ++y)
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x)
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) Put(x, y, r, g, b);
    }
};

void Draw(int frame, std::vector<uint8_t>& rgba) {
    Canvas c{rgba};
    const float t = static_cast<float>(frame) / FPS;
    // Sky from deep blue at the top to pink at the horizon, then grass.
    for (int y = 0; y < H; ++y) {
        const float k = static_cast<float>(y) / H;
        c.Rect(0, y, W, y + 1, static_cast<int>(40 + 200 * k), static_cast<int>(60 + 90 * k),
               static_cast<int>(160 - 20 * k));
    }
    c.Rect(0, 150, W, H, 70, 170, 80);
    // A tower of blocks, one more landing every half second.
    static constexpr int COLOURS[][3] = {{240, 90, 80},  {250, 200, 60},  {90, 200, 120},
                                         {80, 150, 240}, {200, 110, 230}, {250, 150, 60}};
    // Two blocks land a second: at t = 1.25 two have landed and f below is 0.5, halfway through
    // the third one's fall.
    const int landed = static_cast<int>(t * 2);
    for (int i = 0; i < landed && i < 6; ++i) {
        const int* col = COLOURS[i];
        const int y = 150 - (i + 1) * 18;
        c.Rect(120 + (i % 2) * 6, y, 200 + (i % 2) * 6, y + 17, col[0], col[1], col[2]);
    }
    // Also keeps the index into the six colours in range should SECONDS grow; at three seconds
    // landed reaches 5 at most.
    if (landed < 6) {
        // The next block falls from the top.
        const float f = t * 2 - landed;
        const int* col = COLOURS[landed];
        const int target = 150 - (landed + 1) * 18;
        // Squaring f makes the fall speed up. The third block has target 96, so at f = 0.5 it is
        // at -18 + 114 * 0.25 = 10.5, cut to 10.
        const int y = static_cast<int>(-18 + (target + 18) * f * f);
        c.Rect(120 + (landed % 2) * 6, y, 200 + (landed % 2) * 6, y + 17, col[0], col[1], col[2]);
    }
    // A ball bouncing along the grass.
    const float bx = std::fmod(t * 90.0f, static_cast<float>(W + 40)) - 20;
    // The centre moves between y = 90 and y = 140, so with radius 10 the ball just touches the
    // grass line at 150.
    const float by = 140 - std::fabs(std::sin(t * 5.0f)) * 50;
    c.Disc(bx, by, 10, 255, 255, 255);
    c.Disc(bx - 3, by - 3, 3, 255, 120, 160);
}

}  // namespace

bool WritePromoVideo(const std::string& path) {
    std::string error;
    const bool ok = engine::WriteVideo(path, W, H, FPS, FPS * SECONDS, Draw, &error);
    // The reason is printed here because the caller only gets a bool and can name no more than the
    // path.
    if (!ok) std::fprintf(stderr, "assetgen: %s: %s\n", path.c_str(), error.c_str());
    return ok;
}

}  // namespace assetgen
