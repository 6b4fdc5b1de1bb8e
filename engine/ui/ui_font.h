#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class FontAtlas;

// One glyph at the font's base size: its box relative to the pen on the
// baseline (y up) and where it sits in the font's texture.
struct UIGlyph {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    Vector2 uvMin{0, 0};
    Vector2 uvMax{0, 0};
    float advance = 0;
    bool visible = false;  // false for spaces
};

// What Text needs of a font: glyph boxes at one base pixel size, which Text
// scales to any size. Text reaches fonts only through this, so the atlas
// behind it can change without touching layout.
class UIFont {
public:
    virtual ~UIFont() = default;
    virtual uint32_t Texture() const = 0;
    virtual float BaseSize() const = 0;
    virtual float Ascent() const = 0;   // above the baseline, positive
    virtual float Descent() const = 0;  // below the baseline, negative
    virtual float LineGap() const = 0;
    // Never fails: code points the font lacks come back as its '?'.
    virtual const UIGlyph& Glyph(char32_t codePoint) const = 0;

    // The shared font for text drawn at about this many screen pixels: the
    // engine's font atlas at the nearest size at or above it (16, 32, 64 or
    // 128), so text stays sharp without an atlas per size. Null when the font
    // cannot be read (the atlas logs that once). SetDefault replaces it.
    static UIFont* Default(float screenPixelSize = 48);
    // Puts another font in place of the default; the caller keeps it alive.
    static void SetDefault(UIFont* font);
};

// A UIFont over one of the engine's font atlases.
class AtlasFont : public UIFont {
public:
    explicit AtlasFont(const FontAtlas& atlas);

    bool Valid() const { return valid; }
    uint32_t Texture() const override { return texture; }
    float BaseSize() const override { return baseSize; }
    float Ascent() const override { return ascent; }
    float Descent() const override { return descent; }
    float LineGap() const override { return lineGap; }
    const UIGlyph& Glyph(char32_t codePoint) const override;

    static constexpr char32_t FIRST_CODE_POINT = 32;
    static constexpr char32_t LAST_CODE_POINT = 255;

private:
    bool valid = false;
    uint32_t texture = 0;
    float baseSize = 0, ascent = 0, descent = 0, lineGap = 0;
    std::vector<UIGlyph> glyphs;  // by code point - FIRST_CODE_POINT
};

}  // namespace engine
