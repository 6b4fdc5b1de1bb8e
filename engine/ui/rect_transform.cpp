/*
 * Works out where UI elements lie by combining anchors, pivot and size with the Transform's
 * position, rotation and scale. A placement query climbs to the root canvas, then applies Layout
 * once per level on the way back down. Nothing is cached here, so each query walks the hierarchy
 * again and reflects current values. The screen queries build on that placement and fail when no
 * root canvas is found.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

Vector2 RectTransform::GetAnchoredPosition() const {
    const Vector3 p = transform().GetLocalPosition();
    return {p.x, p.y};
}

// Only x and y are replaced; the Transform's z is kept.
void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 old = transform().GetLocalPosition();
    if (old.x == p.x && old.y == p.y) return;
    transform().SetLocalPosition({p.x, p.y, old.z});
}

void RectTransform::SetStretch(Vector2 offsetMin, Vector2 offsetMax) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // Right and top insets are negative offsets. Offsets (10, 20) and (-10, -5) give a size delta
    // of (-20, -25) and a position of (0, 7.5); in a 100 by 100 parent the element spans 10 to 90
    // across and 20 to 95 up.
    sizeDelta = offsetMax - offsetMin;
    SetAnchoredPosition((offsetMin + offsetMax) * 0.5f);
}

void RectTransform::SetAnchorPoint(Vector2 anchorAndPivot, Vector2 anchoredPosition, Vector2 size) {
    anchorMin = anchorAndPivot;
    anchorMax = anchorAndPivot;
    pivot = anchorAndPivot;
    sizeDelta = size;
    SetAnchoredPosition(anchoredPosition);
}

void RectTransform::Layout(const RectTransform* rect, const Transform& transform,
                           const UIAffine& parentToScreen, const UIRect& parentRect, UIAffine& toScreen,
                           UIRect& localRect) {
    static const Vector2 STRETCH_MIN{0, 0}, STRETCH_MAX{1, 1}, CENTRE{0.5f, 0.5f}, NO_SIZE{0, 0};
    const Vector2& aMinF = rect ? rect->anchorMin : STRETCH_MIN;
    const Vector2& aMaxF = rect ? rect->anchorMax : STRETCH_MAX;
    const Vector2& pivot = rect ? rect->pivot : CENTRE;
    const Vector2& sizeDelta = rect ? rect->sizeDelta : NO_SIZE;

    const Vector2 parentSize = parentRect.Size();
    const Vector2 aMin = parentRect.min + aMinF * parentSize;
    const Vector2 aMax = parentRect.min + aMaxF * parentSize;
    const Vector3 lp = transform.GetLocalPosition();
    const Vector2 pivotPos = aMin + (aMax - aMin) * pivot + Vector2(lp.x, lp.y);
    // With both anchors at one point the span is zero and sizeDelta is the size itself; with
    // spread anchors it is added to the span.
    const Vector2 size = (aMax - aMin) + sizeDelta;
    // The rectangle is expressed around the pivot at the origin, so rotation and scale turn about
    // the pivot. A width of 100 with pivot 0.5 runs from -50 to 50.
    localRect.min = -pivot * size;
    localRect.max = (Vector2(1, 1) - pivot) * size;

    // UI rotates about z only; the angle of a z-rotation quaternion is 2·atan2(z, w).
    const Quaternion q = transform.GetLocalRotation();
    const float angle = (q.z == 0.0f) ? 0.0f : 2.0f * std::atan2(q.z, q.w);
    const Vector3 s = transform.GetLocalScale();
    toScreen = parentToScreen.Child(pivotPos, angle, {s.x, s.y});
}

namespace {

// Walks up to the root canvas and back down, one layout step per level.
bool Place(const Transform& t, UIAffine& toScreen, UIRect& localRect) {
    const GameObject& go = t.gameObject();
    // Tested before the parent, because a root canvas supplies its own placement. A nested canvas
    // is laid out like any other element.
    if (const Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas()) {
        canvas->RootPlacement(toScreen, localRect);
        return true;
    }
    const Transform* parent = t.GetParent();
    if (!parent) return false;
    UIAffine parentToScreen;
    UIRect parentRect;
    // The parent must be placed first, since its mapping and rectangle are the inputs to this
    // level's step.
    if (!Place(*parent, parentToScreen, parentRect)) return false;
    RectTransform::Layout(go.GetComponent<RectTransform>(), t, parentToScreen, parentRect, toScreen,
                          localRect);
    return true;
}

}  // namespace

bool RectTransform::GetScreenPlacement(UIAffine& toScreen, UIRect& localRect) const {
    return Place(transform(), toScreen, localRect);
}

UIRect RectTransform::GetScreenRect() const {
    UIAffine m;
    UIRect r;
    if (!GetScreenPlacement(m, r)) return {};
    // All four corners are needed because rotation can make any of them the extreme: a 100 by 100
    // square turned 45 degrees has a box about 141 wide.
    const Vector2 corners[4] = {m.Apply(r.min), m.Apply({r.max.x, r.min.y}), m.Apply(r.max),
                                m.Apply({r.min.x, r.max.y})};
    UIRect out{corners[0], corners[0]};
    for (const Vector2& c : corners) {
        out.min = glm::min(out.min, c);
        out.max = glm::max(out.max, c);
    }
    return out;
}

bool RectTransform::ScreenToLocal(Vector2 screen, Vector2& local) const {
    UIAffine m;
    UIRect r;
    return GetScreenPlacement(m, r) && m.Inverse(screen, local);
}

// Tested in local space, so a rotated element is hit by its real shape and not its bounding box.
bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    UIAffine m;
    UIRect r;
    Vector2 local;
    return GetScreenPlacement(m, r) && m.Inverse(screen, local) && r.Contains(local);
}

}  // namespace engine
