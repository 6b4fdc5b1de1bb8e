#include "engine/ui/ui_input_bridge.h"

#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

void UIInputBridge::BeginFrame() {
    EventSystem* events = EventSystem::Current();
    InputSystem* input = InputSystem::Get();
    if (!events || !input) return;
    const Vector3 p = input->mousePosition();
    const Vector2 at{p.x, p.y};
    const bool down = input->GetMouseButtonDown(0);
    const Vector3 d = input->mouseDownPosition();
    const Vector2 pressAt{d.x, d.y};
    if (down && pressAt != at) {
        // The press and a move or the release came in one frame (a quick flick, a slow
        // frame): the press lands where the finger came down, then the pointer goes on.
        events->FeedPointer({pressAt, true, true, false});
        events->FeedPointer({at, false, input->GetMouseButton(0), input->GetMouseButtonUp(0)});
    } else {
        events->FeedPointer({at, down, input->GetMouseButton(0), input->GetMouseButtonUp(0)});
    }
    // After the pointer's events: a press that opened or closed a modal screen counts already.
    bool taken = false;
    for (const Canvas* canvas : Canvas::All())
        taken = taken || (canvas->takesPointer && canvas->IsActiveAndEnabled());
    input->SetPointerTakenByUI(taken);
}

}  // namespace engine
