#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// Places a UI object inside its parent's rectangle. Anchors are fractions of
// the parent rectangle; the anchored position is the pivot's offset from the
// anchor point and lives in the Transform's local x/y, so anything that moves
// the Transform (a tween, a saved-and-restored position) moves the element.
// Scale and rotation about z come from the Transform too. Units are canvas
// units (reference-resolution pixels); the canvas maps them to the screen.
class RectTransform : public Component {
public:
    static constexpr uint8_t COMPONENT_KIND = KIND_RECT_TRANSFORM;
    using ComponentKindOwner = RectTransform;
    RectTransform() { kinds |= COMPONENT_KIND; }

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 GetSizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 s) { sizeDelta = s; }

    // Fills the parent, inset by the given offsets on each side.
    void SetStretch(Vector2 offsetMin = {0, 0}, Vector2 offsetMax = {0, 0});
    // Anchors and pivot at one point of the parent, e.g. (0, 1) for the top-left corner.
    void SetAnchorPoint(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size);

    // Where the element sits right now. False when it is not under a canvas.
    bool GetScreenPlacement(UIAffine& toScreen, UIRect& localRect) const;
    // The screen-pixel bounding box of the element (origin bottom-left).
    UIRect GetScreenRect() const;
    // A screen point in this element's local space (origin at its pivot).
    bool ScreenToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // One layout step: from the parent's mapping and rectangle (in the parent's
    // local space) to the child's. `rect` may be null for an object without a
    // RectTransform, which then fills its parent.
    static void Layout(const RectTransform* rect, const Transform& transform, const UIAffine& parentToScreen,
                       const UIRect& parentRect, UIAffine& toScreen, UIRect& localRect);
};

}  // namespace engine
