#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Glyphs of one TrueType font baked at one pixel size into a texture of the
// TextureRegistry (white, coverage in alpha), for UI text and world text alike.
// Positions are pixels with y up: a pen starts on the first line's baseline
// and lines go down by LineHeight(). Codepoints 32..255 are baked; others
// draw as '?'.
class FontAtlas {
public:
    struct GlyphQuad {
        Vector2 min, max;      // pixels, relative to the origin given
        Vector2 uvMin, uvMax;  // into TextureId()
    };

    // The shared atlas of a size (cached). If the font cannot be read the atlas
    // is not Valid(): it logs once, measures with a fixed advance and draws nothing.
    static FontAtlas& Get(int pixelSize);
    // The font file for atlases made from now on (default: DejaVu Sans Bold).
    static void SetFontPath(std::string path);
    static const std::string& FontPath();

    bool Valid() const { return valid; }
    int PixelSize() const { return pixelSize; }
    float Ascent() const { return ascent; }
    float Descent() const { return descent; }  // negative: below the baseline
    float LineHeight() const { return lineHeight; }
    uint32_t TextureId() const { return textureId; }

    float Advance(uint32_t codepoint) const;
    // One glyph's box at the origin (pen on the baseline); false for blanks and when not Valid().
    bool GlyphBox(uint32_t codepoint, GlyphQuad& out) const;
    // Width of the widest line and height of all lines (lines x LineHeight).
    Vector2 Measure(std::string_view utf8) const;
    float LineWidth(std::string_view utf8Line) const;
    // One quad per visible glyph; '\n' starts a new line.
    void AppendQuads(std::string_view utf8, Vector2 origin, std::vector<GlyphQuad>& out) const;

    // Decodes one UTF-8 codepoint at i and moves i past it; bad bytes read as '?'.
    static uint32_t NextCodepoint(std::string_view s, size_t& i);

    explicit FontAtlas(int pixelSize);

private:
    struct Glyph {
        Vector2 min{0}, max{0};
        Vector2 uvMin{0}, uvMax{0};
        float advance = 0;
        bool visible = false;
    };
    static constexpr uint32_t FIRST = 32, LAST = 255;
    const Glyph& GlyphFor(uint32_t codepoint) const;

    int pixelSize;
    bool valid = false;
    float ascent = 0, descent = 0, lineHeight = 0;
    uint32_t textureId = 0;
    std::vector<Glyph> glyphs;
};

}  // namespace engine
