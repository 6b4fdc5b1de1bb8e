#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui_tree {

// The root canvases that draw this frame, back to front: by sort order, then
// by creation. Reuses `out`; no allocation once it has grown.
inline void SortedRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Canvas::All()) {
        if (c->IsActiveAndEnabled() && !c->IsPendingDestroy() && c->IsRootCanvas()) out.push_back(c);
    }
    // Insertion sort: stable, in place, and there are only a handful of canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        while (j > 0 && out[j - 1]->sortOrder > c->sortOrder) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

struct WalkState {
    UIDrawContext context;
    bool raycasts = true;  // no canvas group above turned raycasts off
};

// Visits every active object under `node`, parents before children and
// siblings in order (so later visits are in front), with its placement.
// visit(GameObject&, const WalkState&) is called once per object.
template <typename Visit>
void WalkNode(GameObject& node, const WalkState& state, Visit& visit) {
    visit(node, state);
    for (Transform* childTransform : node.transform().Children()) {
        GameObject& child = childTransform->gameObject();
        if (!child.ActiveSelf() || child.IsPendingDestroy()) continue;
        WalkState s;
        s.context.alpha = state.context.alpha;
        s.context.clipped = state.context.clipped;
        s.context.clip = state.context.clip;
        s.raycasts = state.raycasts;
        RectTransform::Layout(child.GetComponent<RectTransform>(), *childTransform, state.context.toScreen,
                              state.context.localRect, s.context.toScreen, s.context.localRect);
        if (const CanvasGroup* g = child.GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
            if (g->ignoreParentGroups) {
                s.context.alpha = g->alpha;
                s.raycasts = g->blocksRaycasts;
            } else {
                s.context.alpha *= g->alpha;
                s.raycasts = s.raycasts && g->blocksRaycasts;
            }
        }
        if (const RectMask2D* m = child.GetComponent<RectMask2D>(); m && m->IsActiveAndEnabled()) {
            const UIAffine& t = s.context.toScreen;
            const UIRect& r = s.context.localRect;
            UIRect screen{t.Apply(r.min), t.Apply(r.min)};
            const Vector2 corners[3] = {t.Apply({r.max.x, r.min.y}), t.Apply(r.max),
                                        t.Apply({r.min.x, r.max.y})};
            for (const Vector2& c : corners) {
                screen.min = glm::min(screen.min, c);
                screen.max = glm::max(screen.max, c);
            }
            s.context.clip = s.context.clipped ? s.context.clip.Intersect(screen) : screen;
            s.context.clipped = true;
        }
        WalkNode(child, s, visit);
    }
}

template <typename Visit>
void WalkCanvas(Canvas& canvas, Visit& visit) {
    WalkState s;
    canvas.RootPlacement(s.context.toScreen, s.context.localRect);
    GameObject& root = canvas.gameObject();
    if (const CanvasGroup* g = root.GetComponent<CanvasGroup>(); g && g->IsActiveAndEnabled()) {
        s.context.alpha = g->alpha;
        s.raycasts = g->blocksRaycasts;
    }
    WalkNode(root, s, visit);
}

// Calls fn(Graphic&) for each drawable graphic on the object, in component order.
template <typename Fn>
void ForEachGraphic(GameObject& go, Fn&& fn) {
    for (const auto& c : go.Components()) {
        if (!c->HasKind(Graphic::COMPONENT_KIND)) continue;
        auto* g = static_cast<Graphic*>(c.get());
        if (g->IsActiveAndEnabled() && !g->IsPendingDestroy()) fn(*g);
    }
}

}  // namespace engine::ui_tree
