/*
 * Arranges the children of a content element in a grid and scrolls it along one axis within a
 * viewport. Relayout positions the tiles, sizes the content to match and clamps the offset again,
 * while SetScrollOffset is the common path for dragging, coasting and direct positioning. Drag
 * events move the offset, and LateUpdate measures its speed so the list can coast after release.
 * LateUpdate also lays the tiles out again when their number changes.
 */
#include "engine/ui/scroll_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace engine {

GameObject* ScrollList::AddTile() {
    return AddTile(tileTemplate);
}

GameObject* ScrollList::AddTile(const Template& tile) {
    RectTransform* c = content.Get();
    if (!c || !tile) {
        Log::Warning("ScrollList '" + gameObject().name +
                     "': no content or tile template to add a tile with");
        return nullptr;
    }
    GameObject& go = Instantiate(tile, &c->transform());
    // Done at once, so the new tile has its place and the scroll range includes it before the
    // caller gets it.
    Relayout();
    return &go;
}

void ScrollList::Clear() {
    RectTransform* c = content.Get();
    if (!c) return;
    for (Transform* child : c->transform().Children())
        Destroy(&child->gameObject());
    // No tile count equals -1, so the next LateUpdate lays out again and clamps the offset.
    laidOutCount = -1;
}

// Must count by the same rule as Relayout. If they differed, LateUpdate would see a mismatch and
// lay out every frame.
int ScrollList::TileCount() const {
    const RectTransform* c = content.Get();
    if (!c) return 0;
    int n = 0;
    for (const Transform* child : c->transform().Children()) {
        if (child->gameObject().ActiveSelf() && !child->gameObject().IsPendingDestroy()) ++n;
    }
    return n;
}

// Falls back to the first child with a RectTransform unless both dimensions are set, then to 100
// by 100.
Vector2 ScrollList::EffectiveTileSize() const {
    if (tileSize.x > 0 && tileSize.y > 0) return tileSize;
    if (const RectTransform* c = content.Get()) {
        for (const Transform* child : c->transform().Children()) {
            if (const auto* r = child->gameObject().GetComponent<RectTransform>()) return r->sizeDelta;
        }
    }
    return {100, 100};
}

float ScrollList::ContentLength() const {
    const int perLine = std::max(1, tilesPerLine);
    // Rounds up so a partly filled line counts: 7 tiles at 3 per line give (7 + 2) / 3 = 3 lines.
    const int lines = (TileCount() + perLine - 1) / perLine;
    const float tile = vertical ? EffectiveTileSize().y : EffectiveTileSize().x;
    // Without lines, the formula below would subtract one spacing.
    if (lines == 0) return paddingStart + paddingEnd;
    return paddingStart + paddingEnd + lines * tile + (lines - 1) * spacing;
}

float ScrollList::ViewportLength() const {
    const RectTransform* v = viewport.Get();
    if (!v) return 0;
    UIAffine m;
    UIRect r;
    if (!v->GetScreenPlacement(m, r)) return 0;
    return vertical ? r.Size().y : r.Size().x;
}

float ScrollList::MaxScroll() const {
    return std::max(0.0f, ContentLength() - ViewportLength());
}

void ScrollList::Relayout() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Read before the loop, which overwrites the children's sizes that this may be taken from.
    const Vector2 tile = EffectiveTileSize();
    const int perLine = std::max(1, tilesPerLine);
    // Full width of a line: 3 tiles of 100 with spacing 10 make 320. In a vertical list their
    // centres then fall at -110, 0 and 110.
    const float across = perLine * (vertical ? tile.x : tile.y) + (perLine - 1) * spacing;
    int i = 0;
    for (Transform* child : c->transform().Children()) {
        GameObject& go = child->gameObject();
        if (!go.ActiveSelf() || go.IsPendingDestroy()) continue;
        RectTransform* r = go.GetComponent<RectTransform>();
        if (!r) r = &go.AddComponent<RectTransform>();
        const int line = i / perLine, col = i % perLine;
        r->sizeDelta = tile;
        if (vertical) {
            r->anchorMin = r->anchorMax = r->pivot = {0.5f, 1};
            r->SetAnchoredPosition({-across * 0.5f + col * (tile.x + spacing) + tile.x * 0.5f,
                                    -(paddingStart + line * (tile.y + spacing))});
        } else {
            // The pivot is the middle of the left edge, so x is the tile's start and y its centre;
            // column 0 is at the top.
            r->anchorMin = r->anchorMax = r->pivot = {0, 0.5f};
            r->SetAnchoredPosition({paddingStart + line * (tile.x + spacing),
                                    across * 0.5f - col * (tile.y + spacing) - tile.y * 0.5f});
        }
        ++i;
    }
    laidOutCount = i;
    const float length = ContentLength();
    // The content is pinned to its parent's starting edge and stretched across it, so only its
    // length along the scroll axis is set.
    if (vertical) {
        c->anchorMin = {0, 1};
        c->anchorMax = {1, 1};
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, length};
    } else {
        c->anchorMin = {0, 0};
        c->anchorMax = {0, 1};
        c->pivot = {0, 0.5f};
        c->sizeDelta = {length, 0};
    }
    // The scroll range may have shrunk, so the current offset is clamped again.
    SetScrollOffset(offset);
}

void ScrollList::SetScrollOffset(float value) {
    offset = Mathf::Clamp(value, 0, MaxScroll());
    ApplyOffset();
}

void ScrollList::ApplyOffset() {
    // Positive y is up, so a vertical list scrolls on by raising its content; a horizontal one
    // moves it left.
    if (RectTransform* c = content.Get())
        c->SetAnchoredPosition(vertical ? Vector2(0, offset) : Vector2(-offset, 0));
}

float ScrollList::GetNormalizedPosition() const {
    const float m = MaxScroll();
    // Content that fits the viewport has no scroll range, and this avoids dividing by zero.
    return m > 0 ? offset / m : 0;
}

void ScrollList::SetNormalizedPosition(float t) {
    SetScrollOffset(Mathf::Clamp01(t) * MaxScroll());
}

// Screen pixels per canvas unit along the scroll axis. The result is always positive because
// OnDrag divides by it: 60 pixels at scale 2 scroll 30 units.
float ScrollList::AxisScreenScale() const {
    const RectTransform* v = viewport.Get();
    UIAffine m;
    UIRect r;
    if (!v || !v->GetScreenPlacement(m, r)) return 1;
    const float s = glm::length(vertical ? m.axisY : m.axisX);
    return s > 0 ? s : 1;
}

void ScrollList::OnBeginDrag(const PointerEventData& e) {
    dragging = true;
    velocity = 0;
    dragStartOffset = offset;
    // From where the finger went down, so the content stays under it across the drag threshold.
    dragStartPointer = e.pressPosition;
    previousOffset = offset;
}

void ScrollList::OnDrag(const PointerEventData& e) {
    if (!dragging) return;
    const Vector2 moved = (e.position - dragStartPointer) / AxisScreenScale();
    // Content follows the finger: up scrolls a vertical list on, left a horizontal one.
    SetScrollOffset(dragStartOffset + (vertical ? moved.y : -moved.x));
}

void ScrollList::OnEndDrag(const PointerEventData& e) {
    // Applies the final finger position while dragging is still true, since OnDrag ignores calls
    // after that.
    OnDrag(e);
    dragging = false;
}

void ScrollList::LateUpdate() {
    // Catches tiles shown, hidden or destroyed without a call to Relayout. Only the count is
    // compared.
    if (TileCount() != laidOutCount) Relayout();
    const float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    if (dragging) {
        // Smoothed finger speed, taken over whole frames, is what the list coasts with.
        const float v = (offset - previousOffset) / dt;
        // Moves a fraction of the way to the latest speed: a fifth for a 0.02 s frame, all of it
        // from 0.1 s up.
        velocity = velocity + (v - velocity) * std::min(1.0f, dt * 10);
        previousOffset = offset;
        return;
    }
    if (!inertia || velocity == 0) return;
    const float before = offset;
    SetScrollOffset(offset + velocity * dt);
    const bool hitEnd = offset == before || offset <= 0 || offset >= MaxScroll();
    // The power of dt makes the slowdown independent of frame rate: a rate of 0.1 leaves a tenth
    // of the speed after one second, however many frames that took.
    velocity *= std::pow(decelerationRate, dt);
    // Decay alone would never quite reach zero, so coasting ends below 1 unit per second or at
    // either end of the range.
    if (hitEnd || std::fabs(velocity) < 1) velocity = 0;
}

}  // namespace engine
