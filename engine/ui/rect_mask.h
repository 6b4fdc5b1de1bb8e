#pragma once

#include "engine/core/component.h"

namespace engine {

// Cuts everything below this element to its rectangle, for drawing and for
// the pointer alike (a scroll list's viewport).
class RectMask2D : public Behaviour {};

}  // namespace engine
