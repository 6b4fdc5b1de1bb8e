#pragma once

namespace engine {

// Application-wide settings game code sets (the window's frame pacing reads them).
class Application {
public:
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ResetQuitRequest() { quitRequested = false; }

private:
    static inline int targetFrameRate = -1;
    static inline bool quitRequested = false;
};

}  // namespace engine
