#include "engine/ui/ui_input_bridge.h"

#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"

namespace engine {

void UIInputBridge::BeginFrame() {
    EventSystem* events = EventSystem::Current();
    InputSystem* input = InputSystem::Get();
    if (!events || !input) return;
    Vector3 p = input->mousePosition();
    events->FeedPointer({{p.x, p.y}, input->GetMouseButtonDown(0), input->GetMouseButton(0), input->GetMouseButtonUp(0)});
    // After the pointer's events: a press that opened or closed a modal screen counts already.
    bool taken = false;
    for (const Canvas* canvas : Canvas::All())
        taken = taken || (canvas->takesPointer && canvas->IsActiveAndEnabled());
    input->SetPointerTakenByUI(taken);
}

}  // namespace engine
