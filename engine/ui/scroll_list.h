#pragma once

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class GameObject;

// A scrolling strip of tiles: the active children of `content`, laid out in
// order along the axis (tilesPerLine across it), inside `viewport`. The
// content's length follows the tile count; dragging scrolls it within
// [0, MaxScroll()] and a released drag coasts to a stop. The scroll offset is
// how far the content has moved from its start (down a vertical list, along a
// horizontal one).
class ScrollList : public Behaviour, public UIPointerHandler {
public:
    Ref<RectTransform> viewport;
    Ref<RectTransform> content;
    Template tileTemplate;
    bool vertical = true;
    Vector2 tileSize{0, 0};  // zero = the first tile's own size
    int tilesPerLine = 1;
    float spacing = 10;
    float paddingStart = 10;
    float paddingEnd = 10;
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of speed left after one second of coasting

    // Instantiates tileTemplate (or `tile`) as the next tile.
    GameObject* AddTile();
    GameObject* AddTile(const Template& tile);
    void Clear();
    int TileCount() const;
    // Places the tiles and sizes the content now (done by itself when the count changes).
    void Relayout();

    float GetScrollOffset() const { return offset; }
    void SetScrollOffset(float value);
    float MaxScroll() const;
    float ContentLength() const;
    float ViewportLength() const;
    // 0 at the start, 1 at the end.
    float GetNormalizedPosition() const;
    void SetNormalizedPosition(float t);
    float Velocity() const { return velocity; }
    bool IsDragging() const { return dragging; }

    bool AcceptsDrag() const override { return true; }
    void OnPotentialDrag(const PointerEventData&) override { velocity = 0; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Start() override { Relayout(); }
    void LateUpdate() override;

private:
    float AxisScreenScale() const;  // screen pixels per canvas unit along the axis
    Vector2 EffectiveTileSize() const;
    void ApplyOffset();

    float offset = 0;
    float velocity = 0;
    bool dragging = false;
    float dragStartOffset = 0;
    Vector2 dragStartPointer{0, 0};
    float previousOffset = 0;
    int laidOutCount = -1;
};

}  // namespace engine
