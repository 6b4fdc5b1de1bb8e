/*
 * Supplies glyph metrics copied out of font atlases. AtlasFont reads what it needs from one atlas
 * in its constructor and keeps no reference to it; UIFont::Default builds these fonts on first use
 * and keeps one per size, unless an override is set.
 */
#include "engine/ui/ui_font.h"

#include <memory>
#include <string>

#include "engine/graphics/font_atlas.h"

namespace engine {
namespace {

UIFont* overrideFont = nullptr;

// Two bytes reach up to U+07FF, enough for the limit of 255 used here: 0xE9 becomes 0xC3 0xA9.
std::string Utf8(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace

AtlasFont::AtlasFont(const FontAtlas& atlas) {
    valid = atlas.Valid();
    texture = atlas.TextureId();
    baseSize = static_cast<float>(atlas.PixelSize());
    ascent = atlas.Ascent();
    descent = atlas.Descent();
    // Stored so that ascent - descent + gap gives back the atlas's line height.
    lineGap = atlas.LineHeight() - (atlas.Ascent() - atlas.Descent());
    glyphs.resize(LAST_CODE_POINT - FIRST_CODE_POINT + 1);
    // The atlas hands out whole strings; one glyph at the origin reads back its box.
    std::vector<FontAtlas::GlyphQuad> quad;
    for (char32_t cp = FIRST_CODE_POINT; cp <= LAST_CODE_POINT; ++cp) {
        UIGlyph& g = glyphs[cp - FIRST_CODE_POINT];
        g.advance = atlas.Advance(cp);
        quad.clear();
        atlas.AppendQuads(Utf8(cp), {0, 0}, quad);
        if (!quad.empty()) {
            g.visible = true;
            g.min = quad[0].min;
            g.max = quad[0].max;
            g.uvMin = quad[0].uvMin;
            g.uvMax = quad[0].uvMax;
        }
    }
}

const UIGlyph& AtlasFont::Glyph(char32_t cp) const {
    if (cp < FIRST_CODE_POINT || cp > LAST_CODE_POINT) cp = '?';
    return glyphs[cp - FIRST_CODE_POINT];
}

UIFont* UIFont::Default(float screenPixelSize) {
    if (overrideFont) return overrideFont;
    static constexpr int SIZES[] = {16, 32, 64, 128};
    static std::unique_ptr<AtlasFont> fonts[4];
    int i = 0;
    // 60 picks 64, and anything above 128 stays at 128.
    while (i < 3 && SIZES[i] < screenPixelSize)
        ++i;
    // An invalid font is kept too, so it is not rebuilt on each call.
    if (!fonts[i]) fonts[i] = std::make_unique<AtlasFont>(FontAtlas::Get(SIZES[i]));
    return fonts[i]->Valid() ? fonts[i].get() : nullptr;
}

// Null brings the atlas fonts back.
void UIFont::SetDefault(UIFont* font) {
    overrideFont = font;
}

}  // namespace engine
