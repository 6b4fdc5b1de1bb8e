#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

// A raw pointer event in screen pixels, origin at the bottom-left (as game
// code's screen points are), from a window or a scripted track.
struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };
    Kind kind = Kind::Move;
    Vector2 position{0, 0};
    int pointerId = 0;  // 0 is the mouse / first finger
};

enum class KeyCode : uint16_t {
    None = 0,
    Return,
    Escape,
    Space,
    P,
    R,
    S,
    Left,
    Right,
    Up,
    Down,
    Backspace,
    Delete,
    Home,
    End,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Count,  // not a key: the number of key codes
};

// Name of a key code as written in input tracks ("Space", "P", ...); "None" for unknown.
const char* KeyCodeName(KeyCode key);
// KeyCode::None when the name is not a key.
KeyCode KeyCodeFromName(std::string_view name);

struct KeyEvent {
    KeyCode key = KeyCode::None;
    bool down = true;
};

// Which clock a track's times run on. A recorded session runs on real time
// (Unscaled). A track that plays a level runs on the level's own clock
// (Scaled): a full-screen advertisement that stops game time stops the track
// with it, and frames of stopped time do not count as track frames.
enum class TrackClock { Unscaled, Scaled };

}  // namespace engine
