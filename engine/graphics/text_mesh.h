#pragma once

#include <string>
#include <vector>

#include "engine/graphics/font_atlas.h"
#include "engine/graphics/renderer.h"

namespace engine {

// Text in the world (labels over gates and crowds), in the object's xy plane,
// read from -z (by a camera looking along +z), through the shared FontAtlas.
class TextMesh : public Renderer {
public:
    enum class Anchor { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter };

    std::string text;
    float characterSize = 0.25f;  // world height of one line
    int fontSize = 48;            // atlas pixels per line
    Color color = Color::White();
    Anchor anchor = Anchor::MiddleCenter;
    bool faceCamera = false;

    // The built mesh, rebuilt when the text, size, colour or anchor changed.
    const Mesh& GetMesh();
    void Collect(RenderQueue& queue) override;

private:
    void Rebuild();
    Mesh mesh{"Text"};
    std::vector<FontAtlas::GlyphQuad> quads;
    std::string builtText;
    float builtSize = -1;
    int builtFont = -1;
    Color builtColor{-1, -1, -1, -1};
    Anchor builtAnchor = Anchor::MiddleCenter;
    Material material{ShaderKind::Transparent, Color::White(), "Text"};
};

}  // namespace engine
