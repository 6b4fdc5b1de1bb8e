#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class Canvas;
class Graphic;

// The pointer as the UI sees it for one frame, in screen pixels (origin
// bottom-left): down and up are edges of this frame, held is the level.
struct UIPointerState {
    Vector2 position{0, 0};
    bool down = false;
    bool held = false;
    bool up = false;
};

struct PointerEventData {
    Vector2 position{0, 0};
    Vector2 delta{0, 0};          // since the previous frame
    Vector2 pressPosition{0, 0};  // where the current press began
};

// Implemented by UI behaviours that take the pointer. The event system looks
// for a handler from the hit graphic's object up through its parents, so a
// label on a button hands its presses to the button and a tile's button
// inside a scroll list leaves the dragging to the list.
class UIPointerHandler {
public:
    virtual ~UIPointerHandler() = default;
    virtual bool AcceptsPress() const { return false; }  // down, up and click
    virtual bool AcceptsDrag() const { return false; }
    // Drag from the first frame instead of after the drag threshold (a joystick).
    virtual bool DragsImmediately() const { return false; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    // A press landed on this drag handler (a scroll list stops coasting).
    virtual void OnPotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

// Routes the pointer to the front-most UI element under it. The hit is the
// last-drawn raycast target under the point: highest canvas sort order, then
// later siblings, skipping inactive objects, disabled graphics and subtrees
// whose canvas group lets raycasts through. A click needs the press and the
// release on the same handler and no drag in between (a drag that began on a
// tile's button goes to the list and cancels the button's press).
class EventSystem : public EngineSystem {
public:
    EventSystem();

    // Pixels the pointer must travel from the press before a drag begins.
    float dragThreshold = 10;

    // Feeds this frame's pointer and delivers its events at once. Call once
    // per frame, before game code looks at IsPointerOverGameObject.
    void FeedPointer(const UIPointerState& state);

    // The last fed pointer position is over a UI raycast target.
    bool IsPointerOverGameObject() const { return overObject.Get() != nullptr; }
    GameObject* PointerOverObject() const { return overObject.Get(); }

    // The element that takes the keyboard (a text field being edited), or null.
    // A press anywhere else clears it.
    GameObject* currentSelectedGameObject() const { return selected.Get(); }
    void SetSelectedGameObject(GameObject* object) { selected.Reset(object); }

    // The front-most raycast target at a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint);

    static EventSystem* Current() {
        return World::Current() ? World::Current()->GetSystem<EventSystem>() : nullptr;
    }

private:
    enum class Want { Any, Press, Drag };
    Behaviour* FindHandler(Graphic* hit, Want want) const;
    static UIPointerHandler* AsHandler(const Ref<Behaviour>& b);
    void ResetPress(const PointerEventData& data);

    std::vector<Canvas*> canvases;
    Ref<GameObject> overObject;
    Ref<GameObject> selected;
    Ref<Behaviour> hovered, pressed, dragged;
    bool pressing = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vector2 pressPosition{0, 0};
    Vector2 lastPosition{0, 0};
};

}  // namespace engine
