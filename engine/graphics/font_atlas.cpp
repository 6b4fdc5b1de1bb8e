/*
 * Bakes a font into one texture per pixel size and lays out UTF-8 text with it. Get builds an
 * atlas on first use; the constructor reads the font, packs its glyphs, converts them to y-up
 * boxes and registers the image. Measuring and quad building then share one path: NextCodepoint
 * decodes the text and GlyphFor supplies the metrics, so measured and drawn widths agree. A failed
 * load leaves fallback metrics in place, and only drawing is switched off.
 */
#include "engine/graphics/font_atlas.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

// Static so another part of the engine may compile its own copy of the library.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/log.h"
#include "engine/graphics/texture_registry.h"

namespace engine {
namespace {

std::string& PathStorage() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return path;
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

void FontAtlas::SetFontPath(std::string path) {
    // Atlases already cached by Get keep the font they were built with.
    PathStorage() = std::move(path);
}
const std::string& FontAtlas::FontPath() {
    return PathStorage();
}

FontAtlas& FontAtlas::Get(int pixelSize) {
    static std::map<int, std::unique_ptr<FontAtlas>> atlases;
    // Clamping before the lookup makes sizes 1 and 4 share one atlas and bounds the texture space
    // needed.
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto& slot = atlases[pixelSize];
    // A failed atlas is cached too, so its file is not read again. The unique_ptr keeps returned
    // references valid as the map grows.
    if (!slot) slot = std::make_unique<FontAtlas>(pixelSize);
    return *slot;
}

FontAtlas::FontAtlas(int size) : pixelSize(size) {
    glyphs.resize(LAST - FIRST + 1);
    // Safe defaults: a fixed advance so layout still works without a font.
    ascent = size * 0.8f;
    descent = -size * 0.2f;
    lineHeight = static_cast<float>(size);
    for (auto& g : glyphs)
        g.advance = size * 0.5f;

    std::vector<unsigned char> ttf;
    if (!ReadFile(FontPath(), ttf)) {
        Log::Error("FontAtlas: cannot read font " + FontPath() + "; text will not be drawn");
        return;
    }
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0))) {
        Log::Error("FontAtlas: " + FontPath() + " is not a TrueType font; text will not be drawn");
        return;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(size));
    int asc, desc, gap;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    ascent = asc * scale;
    descent = desc * scale;
    // desc is negative, so subtracting it adds the part below the baseline. The scale makes asc -
    // desc equal to the pixel size, and the line gap comes on top.
    lineHeight = (asc - desc + gap) * scale;

    const int count = static_cast<int>(LAST - FIRST + 1);
    std::vector<stbtt_packedchar> packed(count);
    std::vector<unsigned char> alpha;
    int w = 256, h = 256;
    bool packedOk = false;
    while (!packedOk && w <= 4096) {
        // Refilled on each try, since a failed pack may have drawn some glyphs already.
        alpha.assign(static_cast<size_t>(w) * h, 0);
        stbtt_pack_context pc;
        if (stbtt_PackBegin(&pc, alpha.data(), w, h, 0, 1, nullptr)) {
            packedOk = stbtt_PackFontRange(&pc, ttf.data(), 0, static_cast<float>(size), FIRST, count,
                                           packed.data()) != 0;
            stbtt_PackEnd(&pc);
        }
        // Doubles the shorter side, or the width when square: 256x256, 512x256, 512x512, up to
        // 4096x4096 before giving up.
        if (!packedOk) (h < w ? h : w) *= 2;
    }
    if (!packedOk) {
        Log::Error("FontAtlas: glyphs of size " + std::to_string(size) + " do not fit a texture");
        return;
    }
    for (int i = 0; i < count; ++i) {
        float x = 0, y = 0;
        stbtt_aligned_quad q;
        // x and y start at 0 for every glyph, so the quad comes out relative to the pen.
        stbtt_GetPackedQuad(packed.data(), w, h, i, &x, &y, &q, 0);
        Glyph& g = glyphs[i];
        g.advance = packed[i].xadvance;
        // A blank such as the space has an empty box: it yields no quad but still moves the pen.
        g.visible = q.x1 > q.x0 && q.y1 > q.y0;
        // stb works with y down and the first row on top; ours are y up and bottom-up rows.
        g.min = {q.x0, -q.y1};
        g.max = {q.x1, -q.y0};
        g.uvMin = {q.s0, 1.0f - q.t1};
        g.uvMax = {q.s1, 1.0f - q.t0};
    }
    TextureImage img;
    img.name = "font:" + std::to_string(size);
    img.width = w;
    img.height = h;
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        // Reads rows from the last to the first, matching the flipped uvs above.
        const unsigned char* src = &alpha[static_cast<size_t>(h - 1 - y) * w];
        uint8_t* dst = &img.rgba[static_cast<size_t>(y) * w * 4];
        for (int x = 0; x < w; ++x) {
            // White texels let the quad's colour tint the text, while alpha carries the glyph's
            // shape.
            dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x];
        }
    }
    textureId = TextureRegistry::Add(std::move(img));
    // Set last, so each early return above leaves an atlas that measures but does not draw.
    valid = true;
}

// The caller must ensure i < s.size(). Each call moves i by at least one byte, so the decoding
// loops end.
uint32_t FontAtlas::NextCodepoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's high bits give the number of following bytes, with -1 for a byte that cannot
    // start a sequence. 0xC3 shifted right by 5 is 6, so one byte follows.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return '?';
    }
    if (extra == 0) {
        ++i;
        return c;
    }
    // Keeps the lead byte's payload bits. For 0xC3 0xA9 that is 3, and then 3 * 64 + 41 = 233.
    uint32_t cp = c & (0x3f >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = byte(i + k);
        if ((cc & 0xc0) != 0x80) {
            // Skips the lead byte alone, so a valid character right after a broken sequence is
            // still read.
            ++i;
            return '?';
        }
        cp = (cp << 6) | (cc & 0x3f);
    }
    i += extra + 1;
    return cp;
}

const FontAtlas::Glyph& FontAtlas::GlyphFor(uint32_t cp) const {
    if (cp < FIRST || cp > LAST) cp = '?';
    return glyphs[cp - FIRST];
}

float FontAtlas::Advance(uint32_t cp) const {
    return GlyphFor(cp).advance;
}

bool FontAtlas::GlyphBox(uint32_t cp, GlyphQuad& out) const {
    const Glyph& g = GlyphFor(cp);
    if (!valid || !g.visible) return false;
    out = {g.min, g.max, g.uvMin, g.uvMax};
    return true;
}

float FontAtlas::LineWidth(std::string_view line) const {
    float w = 0;
    for (size_t i = 0; i < line.size();) {
        uint32_t cp = NextCodepoint(line, i);
        if (cp == '\n') break;
        w += Advance(cp);
    }
    return w;
}

Vector2 FontAtlas::Measure(std::string_view text) const {
    float widest = 0, current = 0;
    // Empty text therefore measures one line high and zero wide.
    int lines = 1;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            widest = std::max(widest, current);
            current = 0;
            ++lines;
            continue;
        }
        current += Advance(cp);
    }
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, current);
    return {widest, lines * lineHeight};
}

void FontAtlas::AppendQuads(std::string_view text, Vector2 origin, std::vector<GlyphQuad>& out) const {
    if (!valid) return;
    Vector2 pen = origin;
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodepoint(text, i);
        if (cp == '\n') {
            pen.x = origin.x;
            pen.y -= lineHeight;
            continue;
        }
        const Glyph& g = GlyphFor(cp);
        if (g.visible) out.push_back({pen + g.min, pen + g.max, g.uvMin, g.uvMax});
        pen.x += g.advance;
    }
}

}  // namespace engine
