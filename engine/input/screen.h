#pragma once

namespace engine {

// The size of the game's screen in pixels. The window (or a headless harness)
// sets it; game code reads it.
class Screen {
public:
    static int width() { return screenWidth; }
    static int height() { return screenHeight; }
    static void SetSize(int width, int height) {
        if (width > 0) screenWidth = width;
        if (height > 0) screenHeight = height;
    }

    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

private:
    static inline int screenWidth = DEFAULT_WIDTH;
    static inline int screenHeight = DEFAULT_HEIGHT;
};

}  // namespace engine
