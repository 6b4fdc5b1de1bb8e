#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace engine {

// One textured, tinted rectangle of the 2D overlay (UI), in screen pixels with
// the origin at the bottom-left. The UI builds a list of these each frame in
// back-to-front order; the active graphics backend draws (or records) them.
struct ScreenQuad {
    Vector2 min{0, 0};  // bottom-left corner
    Vector2 max{0, 0};  // top-right corner
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};
    Color color{1, 1, 1, 1};
    uint32_t texture = 0;  // 0 = plain white
    // Optional rotation about the quad's centre, radians (a rotating needle or spinner).
    float rotation = 0;
};

}  // namespace engine
