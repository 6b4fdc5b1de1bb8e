#pragma once

#include "engine/core/component.h"

namespace engine {

// Cuts everything below this element to its rectangle, for drawing and for
// the pointer alike (a scroll list's viewport).
class RectMask2D : public Behaviour {
public:
    static constexpr uint8_t COMPONENT_KIND = KIND_RECT_MASK;
    using ComponentKindOwner = RectMask2D;
    RectMask2D() { kinds |= COMPONENT_KIND; }
};

}  // namespace engine
