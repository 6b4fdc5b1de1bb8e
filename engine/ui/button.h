#pragma once

#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

// Raises onClick when pressed and released on it while interactable.
class Button : public Selectable {
public:
    Event<> onClick;

    // A click from code (a bot, a keyboard shortcut): same rules as the pointer.
    void Press();

    void OnPointerClick(const PointerEventData&) override { Press(); }
};

}  // namespace engine
