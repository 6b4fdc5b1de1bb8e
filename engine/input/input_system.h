#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"
#include "engine/input/input_events.h"
#include "engine/input/screen.h"

namespace engine {

class InputRecorder;
class InputTrack;
class TrackPlayer;

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Stationary;
};

// The pointer (mouse or fingers) and the keys, as game code reads them.
//
// Events pushed by the window backend or a track are applied at the start of the
// frame. "This frame" flags (down, up, moved, touch phases) are kept twice, once
// for the fixed step and once for the frame: an event is seen by exactly one
// fixed step, the first one that runs after it was applied (a frame without
// fixed steps hands it on to the next frame's first step), and by the frame's
// Update, LateUpdate and coroutines. Reads made inside a fixed step (FixedUpdate,
// physics callbacks) get the fixed-step view, reads elsewhere the frame view.
// Held state and positions are the same in both.
class InputSystem : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    static InputSystem* Get();

    void BeginFrame() override;
    void FixedStep(float dt) override;
    void AfterUpdate(float scaledDt, float unscaledDt) override;

    // Sources: the window backend and tests push raw events; they are applied in
    // order at the start of the next frame (or at once when pushed during a frame).
    void PushPointer(const PointerEvent& e);
    void PushKey(const KeyEvent& e);
    // Typed text in UTF-8, with "\b" for an erase and "\n" for the end of a line.
    void PushText(std::string_view utf8);

    // Plays a scripted track from the next frame on, replacing one already playing.
    TrackPlayer& PlayTrack(InputTrack track, TrackClock clock = TrackClock::Unscaled);
    void StopTrack();
    TrackPlayer* Player() { return player.get(); }

    // Drops all held state and pending events (the pointer is up, keys released).
    void Reset();

    // ---- reads ----
    bool GetMouseButtonDown(int button);
    bool GetMouseButton(int button);
    bool GetMouseButtonUp(int button);
    Vector3 mousePosition();
    // Where the mouse button last went down. In the frame of a press it can differ
    // from mousePosition: a move or the release may have come in the same frame.
    Vector3 mouseDownPosition();
    int touchCount();
    Touch GetTouch(int index);
    bool GetKeyDown(KeyCode key);
    bool GetKey(KeyCode key);
    bool GetKeyUp(KeyCode key);
    bool anyKey();
    // The text typed this frame, in the order typed ("" when none).
    const std::string& inputString();

    // Typed text is wanted (a text field is being edited): the window is told
    // through textInputHandler, so a platform keyboard or IME can show.
    void StartTextInput();
    void StopTextInput();
    bool IsTextInputActive() const { return textInputActive; }
    std::function<void(bool)> textInputHandler;

    // A screen over the game (a modal panel) has the pointer: while it does,
    // game code reads the mouse button and the touches through Input as up,
    // so presses on the screen's buttons do not also act on the game behind
    // it. The pointer stays the screen's until it is released after the
    // screen went, so the press that closed it does not reach the game either.
    // The UI sets this each frame; the UI's own reads are not affected.
    void SetPointerTakenByUI(bool taken);
    bool PointerTakenByUI() const { return pointerTaken; }

private:
    friend class InputRecorder;

    // One "this frame" flag with its two views.
    struct Edge {
        int64_t frame = -1;         // the frame whose Update sees it
        bool pendingFixed = false;  // not yet taken by a fixed step
        double fixedTime = -1;      // Time::FixedTime() of the step that took it
    };
    struct Button {
        bool held = false;
        Edge down, up;
    };
    struct Pointer {
        int id = -1;
        bool used = false;
        Button button;
        Edge moved;
        Vector2 position{0, 0};
        Vector2 frameStart{0, 0};  // position at the start of the frame
        Vector2 fixedStart{0, 0};  // position after the last fixed step
        Vector2 downAt{0, 0};      // position of the last press
    };
    struct Queued {
        enum class Kind : uint8_t { Pointer, Key, Text } kind;
        PointerEvent pointer;
        KeyEvent key;
        std::string text;
    };

    static constexpr int MAX_POINTERS = 10;

    void ApplyQueued();
    void Apply(const PointerEvent& e);
    void Apply(const KeyEvent& e);
    void ApplyText(const std::string& text);
    void Mark(Edge& e);
    bool Seen(Edge& e);
    void TakeFixed(Edge& e);
    Pointer* FindPointer(int id, bool create);
    Button* KeyState(KeyCode key);
    bool PointerInView(Pointer& p);

    World* world = nullptr;
    std::vector<Queued> queue;
    std::array<Pointer, MAX_POINTERS> pointers{};
    std::array<Button, static_cast<size_t>(KeyCode::Count)> keys{};
    bool updateDone = false;  // this frame's Update has run
    std::string typed;        // the text frame typedFrame shows
    std::string incoming;     // typed since, shown from the next frame on
    int64_t typedFrame = -1;
    bool textInputActive = false;
    bool pointerTaken = false;
    std::unique_ptr<TrackPlayer> player;
    std::vector<InputRecorder*> recorders;
};

// Script-facing input on the current world (false / zero without an InputSystem).
class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static const std::string& inputString();
};

}  // namespace engine
