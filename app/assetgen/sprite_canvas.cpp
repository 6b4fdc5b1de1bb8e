/*
 * Turns distance functions into anti-aliased pixels. The shape functions return closures that give
 * a point's distance to an edge, and Union, Subtract and Grow wrap such closures into new ones.
 * Canvas::Fill evaluates the closure at each pixel centre, converts the distance to coverage and
 * blends the paint over a float image. Done then converts that image to bytes, so it comes after
 * the painting.
 */
#include "app/assetgen/sprite_canvas.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

using engine::Color;
using engine::Vector2;

namespace {

// Half a pixel outside gives 0, the edge itself 0.5, and half a pixel inside 1.
float Coverage(float d) {
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    // The lower limit avoids dividing by zero when both ends coincide. Clamping t measures beyond
    // an end to the end point, which gives round caps.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(1e-6f, glm::dot(ab, ab)), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

}  // namespace

Sdf RoundedRect(Vector2 centre, Vector2 half, float radius) {
    return [=](Vector2 p) {
        // `half` includes the rounding. With centre (0, 0), half (10, 10) and radius 0, the point
        // (14, 13) gives q = (4, 3) and so a distance of 5; inside, the second term supplies the
        // negative value.
        const Vector2 q = glm::abs(p - centre) - half + Vector2(radius, radius);
        return glm::length(glm::max(q, Vector2(0, 0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
    };
}

Sdf Circle(Vector2 centre, float r) {
    return [=](Vector2 p) { return glm::length(p - centre) - r; };
}

Sdf Ring(Vector2 centre, float r, float thickness) {
    return [=](Vector2 p) { return std::fabs(glm::length(p - centre) - r) - thickness * 0.5f; };
}

Sdf Polyline(std::vector<Vector2> points, float thickness) {
    return [=](Vector2 p) {
        // With fewer than two points this value stays, so nothing is drawn.
        float d = 1e9f;
        for (size_t i = 0; i + 1 < points.size(); ++i)
            d = std::min(d, SegmentDistance(p, points[i], points[i + 1]));
        return d - thickness * 0.5f;
    };
}

Sdf Polygon(std::vector<Vector2> v) {
    return [=](Vector2 p) {
        float d = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
            d = std::min(d, SegmentDistance(p, v[j], v[i]));
            // Counts edge crossings to one side of the point, so the winding order does not
            // matter. The first test also rules out level edges, which would make the division
            // below one by zero.
            if (((v[i].y > p.y) != (v[j].y > p.y)) &&
                (p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x))
                inside = !inside;
        }
        return inside ? -d : d;
    };
}

Sdf Union(Sdf a, Sdf b) {
    return [=](Vector2 p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    // Negating b swaps its inside and outside, and the maximum keeps what is inside both.
    return [=](Vector2 p) { return std::max(a(p), -b(p)); };
}

Sdf Grow(Sdf a, float by) {
    return [=](Vector2 p) { return a(p) - by; };
}

Paint Gradient(Color bottom, Color top, float h) {
    return [=](Vector2 p) { return engine::Lerp(bottom, top, p.y / h); };
}

Canvas::Canvas(std::string name, int w, int h) {
    sprite.name = std::move(name);
    sprite.width = w;
    sprite.height = h;
    pixels.assign(static_cast<size_t>(w) * h, Color(0, 0, 0, 0));
}

void Canvas::Fill(const Sdf& shape, const Paint& paint) {
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            // Row 0 is stored at the top while shapes count y from the bottom: in a 128 high image
            // it samples y = 127.5.
            const Vector2 p(x + 0.5f, sprite.height - y - 0.5f);
            const float a = Coverage(shape(p));
            if (a <= 0) continue;
            Color c = paint(p);
            c.a *= a;
            Color& dst = pixels[static_cast<size_t>(y) * sprite.width + x];
            // Colours are stored without alpha multiplied in, hence the division by outA. White at
            // 0.5 over opaque black gives outA = 1 and 0.5 grey.
            const float outA = c.a + dst.a * (1 - c.a);
            if (outA <= 0) continue;
            dst.r = (c.r * c.a + dst.r * dst.a * (1 - c.a)) / outA;
            dst.g = (c.g * c.a + dst.g * dst.a * (1 - c.a)) / outA;
            dst.b = (c.b * c.a + dst.b * dst.a * (1 - c.a)) / outA;
            dst.a = outA;
        }
    }
}

void Canvas::Fill(const Sdf& shape, Color c) {
    Fill(shape, [c](Vector2) { return c; });
}

// Replaces pixels, alpha included, where Fill would blend.
void Canvas::Pattern(const Paint& paint) {
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x)
            pixels[static_cast<size_t>(y) * sprite.width + x] =
                paint(Vector2(x + 0.5f, sprite.height - y - 0.5f));
    }
}

Sprite Canvas::Done(int l, int b, int r, int t) {
    // Fills all pixel bytes again from the float image, which stays as it was.
    sprite.rgba.resize(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const Color& c = pixels[i];
        sprite.rgba[i * 4 + 0] = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
        sprite.rgba[i * 4 + 1] = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
        sprite.rgba[i * 4 + 2] = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
        sprite.rgba[i * 4 + 3] = static_cast<uint8_t>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    }
    sprite.border[0] = l;
    sprite.border[1] = b;
    sprite.border[2] = r;
    sprite.border[3] = t;
    return sprite;
}

}  // namespace assetgen
