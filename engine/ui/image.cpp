#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/graphics/texture_registry.h"
#include "engine/ui/sprite_loader.h"

namespace engine {

void Image::SetSprite(uint32_t textureId) {
    sprite = textureId;
    uvMin = {0, 0};
    uvMax = {1, 1};
}

// A piece of the element given by two local corners, with UVs taken from
// where the piece lies in the full rectangle.
void Image::EmitPart(const UIDrawContext& context, const UIRect& full, Vector2 a, Vector2 b, Color c,
                     std::vector<ScreenQuad>& out) const {
    const Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
    const Vector2 size = full.Size();
    if (size.x <= 0 || size.y <= 0 || hi.x <= lo.x || hi.y <= lo.y) return;
    const Vector2 span = uvMax - uvMin;
    const Vector2 uvLo = uvMin + (lo - full.min) / size * span;
    const Vector2 uvHi = uvMin + (hi - full.min) / size * span;
    EmitQuad(context, lo, hi, uvLo, uvHi, c, sprite, out);
}

void Image::Populate(const UIDrawContext& context, std::vector<ScreenQuad>& out) {
    const Color c = FinalColor(context);
    if (c.a <= 0) return;
    UIRect r = context.localRect;
    if (preserveAspect && type != Type::Sliced) {
        if (const TextureImage* img = TextureRegistry::Get(sprite);
            img && img->width > 0 && img->height > 0) {
            const Vector2 span = glm::abs(uvMax - uvMin);
            const float spriteAspect = (img->width * span.x) / std::max(1e-6f, img->height * span.y);
            const Vector2 size = r.Size();
            if (size.y > 0 && spriteAspect > 0) {
                Vector2 fitted = size;
                if (size.x / size.y > spriteAspect) {
                    fitted.x = size.y * spriteAspect;
                } else {
                    fitted.y = size.x / spriteAspect;
                }
                const Vector2 centre = r.Center();
                r = {centre - fitted * 0.5f, centre + fitted * 0.5f};
            }
        }
    }

    switch (type) {
        case Type::Simple:
            EmitQuad(context, r.min, r.max, uvMin, uvMax, c, sprite, out);
            return;
        case Type::Sliced:
            PopulateSliced(context, r, c, out);
            return;
        case Type::Filled:
            break;
    }

    const float amount = Mathf::Clamp01(fillAmount);
    if (amount <= 0) return;
    if (amount >= 1) {
        EmitQuad(context, r.min, r.max, uvMin, uvMax, c, sprite, out);
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            const float w = r.Size().x * amount;
            if (fillOrigin == 1) {
                EmitPart(context, r, {r.max.x - w, r.min.y}, r.max, c, out);
            } else {
                EmitPart(context, r, r.min, {r.min.x + w, r.max.y}, c, out);
            }
            return;
        }
        case FillMethod::Vertical: {
            const float h = r.Size().y * amount;
            if (fillOrigin == 1) {
                EmitPart(context, r, {r.min.x, r.max.y - h}, r.max, c, out);
            } else {
                EmitPart(context, r, r.min, {r.max.x, r.min.y + h}, c, out);
            }
            return;
        }
        case FillMethod::Radial360:
            PopulateRadial(context, r, c, out);
            return;
    }
}

void Image::PopulateSliced(const UIDrawContext& context, UIRect r, Color c,
                           std::vector<ScreenQuad>& out) const {
    const TextureImage* img = TextureRegistry::Get(sprite);
    // Borders set on the image win; otherwise the sprite's own, from its index.
    const Vector4 border =
        this->border != Vector4(0, 0, 0, 0) ? this->border : SpriteLoader::SliceBorder(sprite);
    if (!img || img->width <= 0 || img->height <= 0 || border == Vector4(0, 0, 0, 0)) {
        EmitQuad(context, r.min, r.max, uvMin, uvMax, c, sprite, out);
        return;
    }
    const float k = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
    // Border widths in local units, shrunk together when the rectangle is
    // smaller than both borders.
    Vector2 lo{border.x / k, border.y / k}, hi{border.z / k, border.w / k};
    const Vector2 size = r.Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float total = lo[axis] + hi[axis];
        if (total > size[axis] && total > 0) {
            const float f = size[axis] / total;
            lo[axis] *= f;
            hi[axis] *= f;
        }
    }
    const Vector2 span = uvMax - uvMin;
    const Vector2 uvLo = Vector2(border.x / img->width, border.y / img->height) * glm::sign(span);
    const Vector2 uvHi = Vector2(border.z / img->width, border.w / img->height) * glm::sign(span);
    const float xs[4] = {r.min.x, r.min.x + lo.x, r.max.x - hi.x, r.max.x};
    const float ys[4] = {r.min.y, r.min.y + lo.y, r.max.y - hi.y, r.max.y};
    const float us[4] = {uvMin.x, uvMin.x + uvLo.x, uvMax.x - uvHi.x, uvMax.x};
    const float vs[4] = {uvMin.y, uvMin.y + uvLo.y, uvMax.y - uvHi.y, uvMax.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            EmitQuad(context, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]},
                     c, sprite, out);
        }
    }
}

// The sweep starts on the ray from the centre to the origin edge and turns by
// fillAmount of a full turn. The rectangle is cut into its four quadrants
// around the centre: whole quadrants are one quad each, the partly swept one
// is a staircase of strips cut at the sweep line. Angles are taken in the
// rectangle's normalised space, so a wide bar sweeps its corners evenly.
void Image::PopulateRadial(const UIDrawContext& context, UIRect r, Color c,
                           std::vector<ScreenQuad>& out) const {
    static const Vector2 STARTS[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    const Vector2 centre = r.Center();
    const Vector2 half = r.Size() * 0.5f;
    Vector2 start = STARTS[std::clamp(fillOrigin, 0, 3)];
    const float quarters = Mathf::Clamp01(fillAmount) * 4;
    auto turn = [this](Vector2 d) { return fillClockwise ? Vector2(d.y, -d.x) : Vector2(-d.y, d.x); };
    // Local point of quadrant coordinates (u along the start ray, v along the sweep), each 0..1.
    auto at = [&](Vector2 d1, Vector2 d2, float u, float v) { return centre + (d1 * u + d2 * v) * half; };

    for (int k = 0; k < 4; ++k, start = turn(start)) {
        const Vector2 d1 = start, d2 = turn(start);
        const float part = quarters - static_cast<float>(k);
        if (part <= 0) return;
        if (part >= 1) {
            EmitPart(context, r, at(d1, d2, 0, 0), at(d1, d2, 1, 1), c, out);
            continue;
        }
        // Swept region of the quadrant: v <= u * tan(phi).
        const float t = std::tan(part * Mathf::PI * 0.5f);
        float runStart = -1;  // merge neighbouring full-height strips into one quad
        for (int i = 0; i < RADIAL_STRIPS; ++i) {
            const float u0 = static_cast<float>(i) / RADIAL_STRIPS;
            const float u1 = static_cast<float>(i + 1) / RADIAL_STRIPS;
            const float v = std::min(1.0f, (u0 + u1) * 0.5f * t);
            if (v >= 1.0f) {
                if (runStart < 0) runStart = u0;
                continue;
            }
            if (v > 0) EmitPart(context, r, at(d1, d2, u0, 0), at(d1, d2, u1, v), c, out);
        }
        if (runStart >= 0) EmitPart(context, r, at(d1, d2, runStart, 0), at(d1, d2, 1, 1), c, out);
    }
}

}  // namespace engine
