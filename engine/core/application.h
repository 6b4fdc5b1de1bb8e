#pragma once

#include <string>
#include <utility>

namespace engine {

// Application-wide settings game code sets (the window's frame pacing reads them).
class Application {
public:
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ResetQuitRequest() { quitRequested = false; }
    // The folder the game keeps its own files in (the store, files a tool writes);
    // empty until the program sets it.
    static void SetPersistentDataPath(std::string path) { persistentDataPath = std::move(path); }
    static const std::string& PersistentDataPath() { return persistentDataPath; }

private:
    static inline int targetFrameRate = -1;
    static inline bool quitRequested = false;
    static inline std::string persistentDataPath;
};

}  // namespace engine
