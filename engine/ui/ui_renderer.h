#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/graphics/screen_quad.h"

namespace engine {

class Canvas;

// Builds the 2D overlay of every active canvas into one back-to-front list of
// screen quads each frame (in its Render hook); the graphics backend draws or
// records that list. The list is reused, so a steady frame allocates nothing.
class UIRenderer : public EngineSystem {
public:
    UIRenderer();

    // Builds this frame's list unless something already asked for it this frame.
    // With buildEachFrame off, the list is built only when asked for (FrameQuads).
    void Render() override;
    bool buildEachFrame = true;
    // Rebuilds the list now.
    void Build();
    const std::vector<ScreenQuad>& Quads() const { return quads; }

    // The current world's list for this frame (built on first request, so the
    // order of the systems' Render hooks does not matter), or an empty one
    // when the world has no UI renderer.
    static const std::vector<ScreenQuad>& FrameQuads();
    // The same, appended to `out`: fits Graphics::SetOverlaySource.
    static void AppendFrameQuads(std::vector<ScreenQuad>& out);

private:
    void BuildOnce();  // unless built this frame

    int64_t builtFrame = -1;
    std::vector<ScreenQuad> quads;
    std::vector<Canvas*> canvases;
};

}  // namespace engine
