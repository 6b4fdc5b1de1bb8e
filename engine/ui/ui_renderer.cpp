/*
 * Walks the sorted root canvases and lets each drawable graphic append its quads to one reused
 * list. The Render hook and FrameQuads both go through BuildOnce, which compares frame numbers, so
 * the first caller builds the list and later ones in that frame reuse it.
 */
#include "engine/ui/ui_renderer.h"

#include "engine/core/time.h"
#include "engine/ui/ui_tree.h"

namespace engine {

UIRenderer::UIRenderer() {
    quads.reserve(1024);
    canvases.reserve(16);
}

void UIRenderer::Render() {
    if (buildEachFrame) BuildOnce();
}

void UIRenderer::BuildOnce() {
    if (builtFrame != Time::FrameCount()) Build();
}

void UIRenderer::Build() {
    builtFrame = Time::FrameCount();
    quads.clear();
    ui_tree::SortedRootCanvases(canvases);
    auto visit = [this](GameObject& go, const ui_tree::WalkState& state) {
        // The walk still goes on to the children, since a group that ignores its parents can set a
        // visible alpha again.
        if (state.context.alpha <= 0) return;
        ui_tree::ForEachGraphic(go, [&](Graphic& g) { g.Populate(state.context, quads); });
    };
    for (Canvas* c : canvases)
        ui_tree::WalkCanvas(*c, visit);
}

const std::vector<ScreenQuad>& UIRenderer::FrameQuads() {
    static const std::vector<ScreenQuad> EMPTY;
    World* w = World::Current();
    UIRenderer* r = w ? w->GetSystem<UIRenderer>() : nullptr;
    if (!r) return EMPTY;
    r->BuildOnce();
    return r->Quads();
}

void UIRenderer::AppendFrameQuads(std::vector<ScreenQuad>& out) {
    const std::vector<ScreenQuad>& q = FrameQuads();
    out.insert(out.end(), q.begin(), q.end());
}

}  // namespace engine
