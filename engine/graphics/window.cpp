/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL's events into the engine's own
 * and paces the frames. Until Open has succeeded, PumpEvents and SwapBuffers do nothing; Close
 * undoes it and also cleans up when Open fails half way. PumpEvents drains the queue and passes
 * input, size and pause changes on through callbacks, which may be left unset. UpdateSize keeps
 * the size both in window units and in drawable pixels, and the pointer conversion needs the two.
 * FramePacer stands apart and works from a steady clock and a target rate.
 */
#include "engine/graphics/window.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {

KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_p:
            return KeyCode::P;
        case SDLK_r:
            return KeyCode::R;
        case SDLK_s:
            return KeyCode::S;
        case SDLK_LEFT:
            return KeyCode::Left;
        case SDLK_RIGHT:
            return KeyCode::Right;
        case SDLK_UP:
            return KeyCode::Up;
        case SDLK_DOWN:
            return KeyCode::Down;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        default:
            // SDL's digit keycodes are consecutive, so the 3 key becomes Alpha0 + 3; KeyCode has
            // to list its digits in the same order.
            if (k >= SDLK_0 && k <= SDLK_9)
                return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + static_cast<int>(k - SDLK_0));
            return KeyCode::None;
    }
}

// The steady clock never runs backwards, so a change of the system time cannot produce a negative
// frame time.
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Window::~Window() {
    Close();
}

bool Window::Open(const WindowConfig& config) {
    // Opening an open window succeeds without applying the new config.
    if (window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: SDL video could not start: ") + SDL_GetError());
        return false;
    }
    // Noted at once, so that the Close calls on the failure paths below give the subsystems back.
    sdlInitialised = true;
    // SDL reads these attributes when the window and context are created, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Multisampling costs too much on software GL.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* w = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     config.width, config.height, flags);
    if (!w) {
        Log::Error(std::string("Window: could not create the window: ") + SDL_GetError());
        Close();
        return false;
    }
    // Stored before the context is tried, so that Close can destroy the window if that fails.
    window = w;
    SDL_GLContext ctx = SDL_GL_CreateContext(w);
    if (!ctx) {
        Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        Close();
        return false;
    }
    context = ctx;
    SDL_GL_MakeCurrent(w, ctx);
    // Typed text is only wanted while a text field is being edited (SDL starts it on).
    SDL_StopTextInput();
    textInput = false;
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    SetVsync(config.vsync);
    UpdateSize();
    return true;
}

void Window::Close() {
    // The context goes before its window, and the window before SDL's video. Each step tests its
    // own state and resets it, so Close may run twice or after half an Open.
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(static_cast<SDL_Window*>(window));
    context = nullptr;
    window = nullptr;
    if (sdlInitialised) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdlInitialised = false;
}

void Window::SetVsync(bool on) {
    // A failure is reported only when vsync was asked for; failing to switch it off stays silent.
    if (window && SDL_GL_SetSwapInterval(on ? 1 : 0) != 0 && on) {
        Log::Warning(std::string("Window: vsync not available: ") + SDL_GetError());
    }
}

void Window::SetTextInput(bool on) {
    if (!window || on == textInput) return;
    textInput = on;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

void Window::SetTitle(const std::string& title) {
    if (window) SDL_SetWindowTitle(static_cast<SDL_Window*>(window), title.c_str());
}

void Window::UpdateSize() {
    auto* w = static_cast<SDL_Window*>(window);
    // On a high-DPI screen the two sizes differ: a window of 800 x 600 units may have 1600 x 1200
    // pixels.
    SDL_GetWindowSize(w, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(w, &width, &height);
}

void Window::SetPaused(bool value) {
    // Minimising and entering the background can both ask for a pause, so onPause runs only when
    // the state really changes.
    if (paused == value) return;
    paused = value;
    if (onPause) onPause(paused);
}

void Window::SwapBuffers() {
    if (window) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window));
}

void Window::PumpEvents() {
    if (!window) return;
    // Window coordinates to drawable pixels, flipped to a bottom-left origin.
    auto toPixels = [this](float x, float y) {
        // At 800 x 600 units and 1600 x 1200 pixels the scale is 2, so (100, 50) becomes (200,
        // 1200 - 100) = (200, 1100). A window size of 0 falls back to a scale of 1.
        float sx = windowWidth > 0 ? static_cast<float>(width) / windowWidth : 1;
        float sy = windowHeight > 0 ? static_cast<float>(height) / windowHeight : 1;
        return Vector2(x * sx, static_cast<float>(height) - y * sy);
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested = true;
                // Unwired, closing the window still ends the application.
                if (onQuit) {
                    onQuit();
                } else {
                    Application::Quit();
                }
                break;
            case SDL_WINDOWEVENT:
                // SDL can send both events for one resize, so onResize has to cope with the same
                // size twice.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    UpdateSize();
                    if (onResize) onResize(width, height);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    SetPaused(false);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // SDL can also report a touch as mouse input; that copy is skipped because the
                // finger events below deliver it, and a tap would otherwise count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (onPointer) {
                    PointerEvent p;
                    p.kind =
                        e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down : PointerEvent::Kind::Up;
                    p.position = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    onPointer(p);
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                if (onPointer) {
                    PointerEvent p;
                    p.kind = PointerEvent::Kind::Move;
                    p.position = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    onPointer(p);
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
                if (onPointer) {
                    PointerEvent p;
                    p.kind = e.type == SDL_FINGERDOWN ? PointerEvent::Kind::Down
                             : e.type == SDL_FINGERUP ? PointerEvent::Kind::Up
                                                      : PointerEvent::Kind::Move;
                    // Finger positions are 0..1 of the window.
                    p.position = Vector2(e.tfinger.x * width, (1.0f - e.tfinger.y) * height);
                    // SDL's finger ids are 64 bits wide; the mask keeps the low 31, so the int is
                    // never negative.
                    p.pointerId = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
                    onPointer(p);
                }
                break;
            case SDL_TEXTINPUT:
                if (onText) onText(e.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // While text is typed, erasing and ending the line go with the text in
                // order, and a held backspace repeats.
                if (textInput && onText && e.type == SDL_KEYDOWN) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) onText("\b");
                    if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) onText("\n");
                }
                // Repeats are dropped only after the text handling above, so onKey gets one press
                // however long the key is held.
                if (e.key.repeat) break;
                if (onKey) {
                    KeyCode k = MapKey(e.key.keysym.sym);
                    if (k != KeyCode::None) onKey({k, e.type == SDL_KEYDOWN});
                }
                break;
            default:
                break;
        }
    }
}

double FramePacer::Wait() {
    double now = NowSeconds();
    // A negative last marks the first call, which has no earlier frame to measure from and returns
    // 0 without waiting.
    if (last < 0) {
        last = now;
        return 0;
    }
    // A negative target follows the application's rate. At 60 the frame should last about 0.0167
    // seconds; a rate of 0 or less means no waiting.
    const double fps = target < 0 ? Application::TargetFrameRate() : target;
    const double targetSeconds = fps > 0 ? 1.0 / fps : 0;
    if (targetSeconds > 0) {
        double until = last + targetSeconds;
        // Sleep most of the way, then spin the last bit: sleeps overshoot by a millisecond or so.
        while (now < until) {
            double left = until - now;
            // With 10 ms left this sleeps 8.5 ms; at 2 ms or less the loop just polls the clock.
            if (left > 0.002) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.0015));
            now = NowSeconds();
        }
    }
    double dt = now - last;
    // The real time is kept rather than the planned one, so a late frame is not made up for by
    // shorter ones after it.
    last = now;
    return dt;
}

}  // namespace engine
