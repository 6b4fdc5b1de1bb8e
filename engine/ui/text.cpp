/*
 * Turns a UTF-8 string into textured quads in two stages. Populate compares the current settings
 * with those of the last layout and, if something changed, has Relayout pick a size and LayoutAt
 * break lines and place glyph boxes in local space; it then emits the boxes in the current colour.
 * LayoutAt is also the measuring step for best fit and PreferredSize, so it overwrites the shared
 * line list even when it places nothing.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/font_atlas.h"
#include "engine/ui/ui_font.h"

namespace engine {

// The screen scale affects only the choice of default font: 40 units at scale 1.5 ask for a 60
// pixel font, while layout stays in canvas units.
UIFont* Text::ResolveFont(float screenScale) const {
    return font ? font : UIFont::Default(fontSize * screenScale);
}

Vector2 Text::LayoutAt(UIFont& f, float size, float maxWidth, const UIRect& rect, bool place) {
    const float scale = size / f.BaseSize();
    lines.clear();
    size_t lineBegin = 0, i = 0;
    float width = 0;
    size_t lastSpace = std::string::npos;  // byte index of the last space on the line
    float widthAtSpace = 0;
    while (i < text.size()) {
        const size_t at = i;
        const char32_t cp = FontAtlas::NextCodepoint(text, i);
        if (cp == '\n') {
            lines.push_back({lineBegin, at, width});
            lineBegin = i;
            width = 0;
            lastSpace = std::string::npos;
            continue;
        }
        const float advance = f.Glyph(cp).advance * scale;
        if (cp == ' ') {
            lastSpace = at;
            widthAtSpace = width;
        } else if (wrap && maxWidth > 0 && width + advance > maxWidth && at > lineBegin) {
            // Breaks at the last space and carries over the word begun after it. With 10-unit
            // advances and maxWidth 45, "ab cd" overflows at d: the first line is "ab" with width
            // 20, and c keeps 40 - 30 = 10 before d is added.
            if (lastSpace != std::string::npos) {
                lines.push_back({lineBegin, lastSpace, widthAtSpace});
                lineBegin = lastSpace + 1;
                width -= widthAtSpace + f.Glyph(' ').advance * scale;
            } else {
                // With no space to break at, the word is split before this glyph. The at >
                // lineBegin test above leaves at least one glyph on a line, even in a box narrower
                // than that glyph.
                lines.push_back({lineBegin, at, width});
                lineBegin = at;
                width = 0;
            }
            lastSpace = std::string::npos;
        }
        width += advance;
    }
    // Runs even for empty text, so lines.size() - 1 below cannot wrap around.
    lines.push_back({lineBegin, text.size(), width});

    const float lineHeight = (f.Ascent() - f.Descent() + f.LineGap()) * scale * lineSpacing;
    // The last line adds no gap below it: ascent 24, descent -8, gap 4 and three lines at scale
    // and spacing 1 give 32 + 2 * 36 = 104.
    const float blockHeight =
        (f.Ascent() - f.Descent()) * scale + lineHeight * static_cast<float>(lines.size() - 1);
    float blockWidth = 0;
    for (const Line& l : lines)
        blockWidth = std::max(blockWidth, l.width);
    if (!place) return {blockWidth, blockHeight};

    const int column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(alignment) / 3;     // 0 upper, 1 middle, 2 lower
    float top = rect.max.y;
    if (row == 1) top = rect.Center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.min.y + blockHeight;
    placed.clear();
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& l = lines[n];
        float x = rect.min.x;
        if (column == 1) x = rect.Center().x - l.width * 0.5f;
        if (column == 2) x = rect.max.x - l.width;
        const float baseline = top - f.Ascent() * scale - lineHeight * static_cast<float>(n);
        size_t k = l.begin;
        while (k < l.end) {
            const UIGlyph& g = f.Glyph(FontAtlas::NextCodepoint(text, k));
            if (g.visible) {
                placed.push_back({Vector2(x, baseline) + g.min * scale, Vector2(x, baseline) + g.max * scale,
                                  g.uvMin, g.uvMax});
            }
            x += g.advance * scale;
        }
    }
    lineCount = static_cast<int>(lines.size());
    return {blockWidth, blockHeight};
}

void Text::Relayout(UIFont& f, const UIRect& rect) {
    const Vector2 size = rect.Size();
    float chosen = fontSize;
    if (bestFit && !text.empty()) {
        // Largest whole size that fits; sizes are tried by halving the range.
        float lo = std::min(minFontSize, fontSize), hi = fontSize;
        const Vector2 atMax = LayoutAt(f, hi, size.x, rect, false);
        bool fitsMax = atMax.y <= size.y + 0.01f && (wrap || atMax.x <= size.x + 0.01f);
        if (!fitsMax) {
            // The lower bound is taken unmeasured, so text that fits at none of the tried sizes is
            // drawn at it and overflows.
            chosen = lo;
            for (int step = 0; step < 12 && hi - lo > 0.5f; ++step) {
                // From 10 to 40 with 22 the largest that fits: 25 no, 17 yes, 21 yes, 23 no, 22
                // yes, then the range is 1 wide and the search ends.
                const float mid = std::floor((lo + hi) * 0.5f);
                const Vector2 b = LayoutAt(f, mid, size.x, rect, false);
                // A word wider than the box also means too big, even when wrapping.
                bool fits = b.y <= size.y + 0.01f && b.x <= size.x + 0.01f;
                if (fits) {
                    lo = mid;
                    chosen = mid;
                } else {
                    hi = mid;
                }
                if (hi - lo <= 1) break;
            }
        }
    }
    LayoutAt(f, chosen, size.x, rect, true);
    laidOutSize = chosen;
}

Vector2 Text::PreferredSize() {
    UIFont* f = ResolveFont(1);
    if (!f) return {0, 0};
    const bool oldWrap = wrap;
    wrap = false;
    const Vector2 s = LayoutAt(*f, fontSize, 0, {}, false);
    wrap = oldWrap;
    // The line list now holds the unwrapped measurement, so the next Populate has to lay out
    // afresh.
    cachedValid = false;
    return s;
}

float Text::WidthOf(std::string_view s) {
    UIFont* f = ResolveFont(1);
    if (!f) return 0;
    const float scale = fontSize / f->BaseSize();
    float width = 0;
    for (size_t i = 0; i < s.size();)
        width += f->Glyph(FontAtlas::NextCodepoint(s, i)).advance * scale;
    return width;
}

void Text::Populate(const UIDrawContext& context, std::vector<ScreenQuad>& out) {
    if (text.empty()) return;
    UIFont* f = ResolveFont(glm::length(context.toScreen.axisY));
    if (!f) return;
    const UIRect& rect = context.localRect;
    // A setting that affects layout belongs both in this test and in the copies below; colours and
    // shadow are applied when quads are emitted and need neither.
    const bool stale = !cachedValid || laidOutText != text || cachedFontSize != fontSize ||
                       cachedMin != minFontSize || cachedSpacing != lineSpacing ||
                       cachedAlignment != alignment || cachedWrap != wrap || cachedBestFit != bestFit ||
                       cachedFont != f || cachedRect.min != rect.min || cachedRect.max != rect.max;
    if (stale) {
        Relayout(*f, rect);
        laidOutText = text;
        cachedFontSize = fontSize;
        cachedMin = minFontSize;
        cachedSpacing = lineSpacing;
        cachedAlignment = alignment;
        cachedWrap = wrap;
        cachedBestFit = bestFit;
        cachedFont = f;
        cachedRect = rect;
        cachedValid = true;
    }
    const Color c = FinalColor(context);
    // Checked after layout, so LineCount and LaidOutFontSize stay current while the text is
    // invisible.
    if (c.a <= 0) return;
    const uint32_t tex = f->Texture();
    if (shadowColor.a > 0) {
        // The shadow fades with the text (a canvas group's alpha, the text colour's own).
        const Color s{shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * c.a};
        for (const Placed& p : placed)
            EmitQuad(context, p.min + shadowOffset, p.max + shadowOffset, p.uvMin, p.uvMax, s, tex, out);
    }
    for (const Placed& p : placed)
        EmitQuad(context, p.min, p.max, p.uvMin, p.uvMax, c, tex, out);
}

}  // namespace engine
