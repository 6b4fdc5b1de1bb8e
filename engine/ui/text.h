#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/graphic.h"

namespace engine {

class UIFont;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A UTF-8 label laid out in the element's rectangle: lines break at '\n' and,
// when wrapping, between words. With best fit the size shrinks (down to
// minFontSize) until the text fits the rectangle. Layout is redone only when
// the string, a setting or the rectangle changed.
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1;
    bool bestFit = false;
    float minFontSize = 10;
    UIFont* font = nullptr;  // null = UIFont::Default() for the drawn size
    // A drop shadow drawn under the glyphs (none while its alpha is 0): light text
    // then reads over a light background too. The offset is in canvas units, y up.
    Color shadowColor{0, 0, 0, 0};
    Vector2 shadowOffset{3, -3};

    const std::string& GetText() const { return text; }
    void SetText(std::string s) { text = std::move(s); }

    // The size the text was last laid out at (the best-fit result).
    float LaidOutFontSize() const { return laidOutSize; }
    int LineCount() const { return lineCount; }
    // Width and height the current text needs at fontSize without wrapping.
    Vector2 PreferredSize();
    // Width of a piece of text on one line at fontSize, in canvas units (where a caret goes).
    float WidthOf(std::string_view s);

    void Populate(const UIDrawContext& context, std::vector<ScreenQuad>& out) override;

private:
    struct Placed {
        Vector2 min, max, uvMin, uvMax;
    };
    UIFont* ResolveFont(float screenScale) const;
    void Relayout(UIFont& f, const UIRect& rect);
    // Lays out at one size; returns the block size and fills `placed` when asked.
    Vector2 LayoutAt(UIFont& f, float size, float maxWidth, const UIRect& rect, bool place);

    std::vector<Placed> placed;
    std::string laidOutText;
    float laidOutSize = 0;
    int lineCount = 0;
    // What the cached layout was built from.
    float cachedFontSize = -1, cachedMin = -1, cachedSpacing = -1;
    TextAnchor cachedAlignment = TextAnchor::MiddleCenter;
    bool cachedWrap = true, cachedBestFit = false, cachedValid = false;
    UIFont* cachedFont = nullptr;
    UIRect cachedRect;
    struct Line {
        size_t begin, end;  // byte range, without the break
        float width;
    };
    std::vector<Line> lines;
};

}  // namespace engine
