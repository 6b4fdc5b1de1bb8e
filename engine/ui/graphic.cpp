/*
 * Tests screen points against an element's rectangle and turns local rectangles into screen quads.
 * HitTest maps the point back into local space, while EmitQuad maps corners forward. EmitQuad has
 * two paths: axis-aligned quads are cut exactly to the clip rectangle, and rotated ones are kept
 * whole or dropped.
 */
#include "engine/ui/graphic.h"

#include <cmath>
#include <utility>

namespace engine {

bool Graphic::HitTest(const UIDrawContext& context, Vector2 screenPoint) const {
    // The clip is in screen space, so it is tested before the point is converted to local space.
    if (context.clipped && !context.clip.Contains(screenPoint)) return false;
    Vector2 local;
    return context.toScreen.Inverse(screenPoint, local) && context.localRect.Contains(local);
}

Color Graphic::FinalColor(const UIDrawContext& context) const {
    return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * context.alpha};
}

void Graphic::EmitQuad(const UIDrawContext& context, Vector2 localMin, Vector2 localMax, Vector2 uvMin,
                       Vector2 uvMax, Color color, uint32_t texture, std::vector<ScreenQuad>& out) {
    if (color.a <= 0) return;
    const UIAffine& m = context.toScreen;
    ScreenQuad q;
    q.color = color;
    q.texture = texture;
    if (m.IsAxisAligned()) {
        Vector2 a = m.Apply(localMin), b = m.Apply(localMax);
        // A negative scale mirrors the element: swap the corners and their UVs together.
        if (a.x > b.x) {
            std::swap(a.x, b.x);
            std::swap(uvMin.x, uvMax.x);
        }
        if (a.y > b.y) {
            std::swap(a.y, b.y);
            std::swap(uvMin.y, uvMax.y);
        }
        if (context.clipped) {
            const UIRect c = context.clip;
            const Vector2 size = b - a;
            if (size.x <= 0 || size.y <= 0) return;
            // Sizes are positive by now, so the division is valid. A quad spanning x 0 to 100 with
            // U 0 to 1 has 0.01 U per pixel; clipped to 25..50 it keeps U 0.25 to 0.5.
            const Vector2 uvPerPixel = (uvMax - uvMin) / size;
            const Vector2 na = glm::max(a, c.min), nb = glm::min(b, c.max);
            if (na.x >= nb.x || na.y >= nb.y) return;
            const Vector2 uva = uvMin + (na - a) * uvPerPixel;
            const Vector2 uvb = uvMin + (nb - a) * uvPerPixel;
            a = na;
            b = nb;
            uvMin = uva;
            uvMax = uvb;
        }
        if (b.x - a.x <= 0 || b.y - a.y <= 0) return;
        q.min = a;
        q.max = b;
        q.uvMin = uvMin;
        q.uvMax = uvMax;
    } else {
        // Rotated: a quad about its centre. Clipping is only by rejection here;
        // a rotated element inside a scrolling list is not something the game makes.
        const Vector2 centre = m.Apply((localMin + localMax) * 0.5f);
        // The axis lengths carry the scale alone; the angle travels separately in q.rotation, so
        // min and max describe the quad before it is turned.
        const Vector2 half = Vector2(glm::length(m.axisX) * (localMax.x - localMin.x),
                                     glm::length(m.axisY) * (localMax.y - localMin.y)) *
                             0.5f;
        q.min = centre - half;
        q.max = centre + half;
        if (context.clipped) {
            // Half the diagonal reaches every corner at any angle, so this test never drops a
            // visible quad: a half size of (30, 40) gives a radius of 50.
            const float r = glm::length(half);
            const UIRect bounds{centre - Vector2(r, r), centre + Vector2(r, r)};
            if (!bounds.Overlaps(context.clip)) return;
        }
        q.uvMin = uvMin;
        q.uvMax = uvMax;
        q.rotation = m.Rotation();
    }
    out.push_back(q);
}

}  // namespace engine
