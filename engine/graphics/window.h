#pragma once

#include <functional>
#include <string>

#include "engine/input/input_events.h"

namespace engine {

struct WindowConfig {
    std::string title = "ropeslide";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = false;  // off so the frame rate can be measured
};

// A desktop window with an OpenGL 3.3 core context. PumpEvents() (called at the
// start of each frame) turns SDL events into the callbacks below; screen
// positions are pixels with the origin at the bottom-left.
class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False (with a log line) when there is no display or no GL 3.3 context.
    bool Open(const WindowConfig& config);
    bool IsOpen() const { return window != nullptr; }
    void Close();

    void PumpEvents();
    void SwapBuffers();
    void SetVsync(bool on);
    void SetTitle(const std::string& title);
    // Turns typed text (onText) on or off; it is off when the window opens.
    void SetTextInput(bool on);

    int Width() const { return width; }  // drawable size in pixels
    int Height() const { return height; }

    std::function<void(const PointerEvent&)> onPointer;
    std::function<void(const KeyEvent&)> onKey;
    // Typed text in UTF-8 while text input is on; "\b" for a backspace and "\n"
    // for the return key, each also when held down and repeating.
    std::function<void(const char*)> onText;
    std::function<void()> onQuit;
    std::function<void(int, int)> onResize;
    // The application went to the background (minimised) or came back.
    std::function<void(bool paused)> onPause;

    bool QuitRequested() const { return quitRequested; }

private:
    void UpdateSize();
    void SetPaused(bool value);
    bool paused = false;
    void* window = nullptr;   // SDL_Window*
    void* context = nullptr;  // SDL_GLContext
    int width = 0, height = 0;
    int windowWidth = 0, windowHeight = 0;  // in window coordinates (may differ on high-DPI screens)
    bool quitRequested = false;
    bool textInput = false;
    bool sdlInitialised = false;
};

// Sleeps the rest of each frame to hold a target frame rate: a given one,
// 0 to run free, or (negative, the default) Application::TargetFrameRate().
class FramePacer {
public:
    explicit FramePacer(double targetFps = -1) { SetTarget(targetFps); }
    void SetTarget(double fps) { target = fps; }
    // Call once per frame; waits as needed and returns the real seconds since the last call.
    double Wait();

private:
    double target = -1;
    double last = -1;
};

}  // namespace engine
