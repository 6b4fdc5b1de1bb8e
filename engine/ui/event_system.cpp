/*
 * Finds the graphic under the pointer and turns per-frame pointer states into enter, exit, press,
 * drag and click calls on handlers. FeedPointer raycasts once, then updates hover, then runs the
 * press, drag and release steps in that order. The hovered, pressed and dragged references carry
 * the gesture from frame to frame and are looked up again before most calls, as a callback may
 * change what they refer to.
 */
#include "engine/ui/event_system.h"

#include "engine/ui/ui_tree.h"

namespace engine {

EventSystem::EventSystem() {
    canvases.reserve(16);
}

Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    Graphic* best = nullptr;
    ui_tree::SortedRootCanvases(canvases);
    auto visit = [&](GameObject& go, const ui_tree::WalkState& state) {
        if (!state.raycasts) return;
        ui_tree::ForEachGraphic(go, [&](Graphic& g) {
            // Canvases and graphics are visited in draw order, so a later hit simply overwrites an
            // earlier one and the last is the front-most. Changing the walk order would change
            // what gets hit.
            if (g.raycastTarget && g.HitTest(state.context, screenPoint)) best = &g;
        });
    };
    for (Canvas* c : canvases)
        ui_tree::WalkCanvas(*c, visit);
    return best;
}

Behaviour* EventSystem::FindHandler(Graphic* hit, Want want) const {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->GetParent()) {
        for (const auto& c : t->gameObject().Components()) {
            auto* h = dynamic_cast<UIPointerHandler*>(c.get());
            if (!h) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            // A disabled or dying handler does not swallow the pointer; the search goes on to the
            // next component and then to the parents.
            if (!b || !b->IsActiveAndEnabled() || b->IsPendingDestroy()) continue;
            if (want == Want::Press && !h->AcceptsPress()) continue;
            if (want == Want::Drag && !h->AcceptsDrag()) continue;
            if (want == Want::Any && !h->AcceptsPress() && !h->AcceptsDrag()) continue;
            return b;
        }
    }
    return nullptr;
}

UIPointerHandler* EventSystem::AsHandler(const Ref<Behaviour>& b) {
    Behaviour* p = b.Get();
    // UIPointerHandler is not a base of Behaviour, so reaching it takes a dynamic_cast across the
    // object.
    return p ? dynamic_cast<UIPointerHandler*>(p) : nullptr;
}

void EventSystem::ResetPress(const PointerEventData& data) {
    if (UIPointerHandler* p = AsHandler(pressed)) p->OnPointerUp(data);
    if (dragging) {
        if (UIPointerHandler* d = AsHandler(dragged)) d->OnEndDrag(data);
    }
    pressed.Reset();
    dragged.Reset();
    pressing = dragging = eligibleForClick = false;
}

void EventSystem::FeedPointer(const UIPointerState& state) {
    Graphic* hit = Raycast(state.position);
    overObject.Reset(hit ? &hit->gameObject() : nullptr);

    PointerEventData data;
    data.position = state.position;
    data.delta = state.position - lastPosition;
    data.pressPosition = pressPosition;

    // Hover follows the handler under a finger that is down. A finger that
    // lifted hovers over nothing, so a tapped button does not stay highlighted.
    Behaviour* hover = (state.down || state.held) ? FindHandler(hit, Want::Any) : nullptr;
    if (hover != hovered.Get()) {
        if (UIPointerHandler* old = AsHandler(hovered)) old->OnPointerExit();
        hovered.Reset(hover);
        if (UIPointerHandler* now = AsHandler(hovered)) now->OnPointerEnter();
    }

    if (state.down) {
        if (pressing) ResetPress(data);  // a release was missed; end that press without a click
        pressing = true;
        pressPosition = state.position;
        data.pressPosition = pressPosition;
        // The pointer may have jumped here since the last frame, as a touch does, and that
        // distance must not count as movement of the new press.
        data.delta = {0, 0};
        pressed.Reset(FindHandler(hit, Want::Press));
        dragged.Reset(FindHandler(hit, Want::Drag));
        // The selection survives only a press whose handler sits on the selected object itself; a
        // press on empty space clears it too.
        if (selected && (!pressed || &pressed->gameObject() != selected.Get())) selected.Reset();
        eligibleForClick = true;
        dragging = false;
        if (UIPointerHandler* p = AsHandler(pressed)) p->OnPointerDown(data);
        if (UIPointerHandler* d = AsHandler(dragged)) {
            d->OnPotentialDrag(data);
            if (d->DragsImmediately()) {
                dragging = true;
                d->OnBeginDrag(data);
            }
        }
    } else if (pressing && state.held) {
        UIPointerHandler* d = AsHandler(dragged);
        // Measured from the press point, not per frame, so slow movement adds up: with a threshold
        // of 10, an offset of (6, 8) starts the drag and (6, 7) does not.
        if (d && !dragging && glm::length(state.position - pressPosition) >= dragThreshold) {
            dragging = true;
            d->OnBeginDrag(data);
            // A behaviour that takes both press and drag keeps its press here, and can still be
            // clicked on release.
            if (pressed.Get() != dragged.Get()) {
                // The drag belongs to a parent (a list): the pressed button lets go without a click.
                if (UIPointerHandler* p = AsHandler(pressed)) p->OnPointerUp(data);
                pressed.Reset();
                eligibleForClick = false;
            }
        }
        if (dragging && d && data.delta != Vector2(0, 0)) d->OnDrag(data);
    }

    // Not an else branch, so a tap whose down and up arrive in the same frame still gets its full
    // press and click.
    if (state.up && pressing) {
        // A release frame without held skips the drag branch above, so the last movement is
        // delivered here before the drag ends.
        if (dragging && data.delta != Vector2(0, 0)) {
            if (UIPointerHandler* d = AsHandler(dragged)) d->OnDrag(data);
        }
        UIPointerHandler* p = AsHandler(pressed);
        Behaviour* pressedBehaviour = pressed.Get();
        if (p) p->OnPointerUp(data);
        // The release may land on a different graphic, such as the label instead of the
        // background, as long as the climb from it reaches the same handler.
        if (p && eligibleForClick && pressedBehaviour == FindHandler(hit, Want::Press))
            p->OnPointerClick(data);
        if (dragging) {
            if (UIPointerHandler* d = AsHandler(dragged)) d->OnEndDrag(data);
        }
        pressed.Reset();
        dragged.Reset();
        pressing = dragging = eligibleForClick = false;
    }
    lastPosition = state.position;
}

}  // namespace engine
