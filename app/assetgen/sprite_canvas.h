#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/assetgen/sprites.h"
#include "engine/core/math.h"

// Drawing for the generated sprites. Shapes are signed distance functions in
// pixels (negative inside), so edges get one pixel of coverage ramp:
// anti-aliased without supersampling. y runs up from the bottom of the image.
namespace assetgen {

using Sdf = std::function<float(engine::Vector2)>;
using Paint = std::function<engine::Color(engine::Vector2)>;

Sdf RoundedRect(engine::Vector2 centre, engine::Vector2 half, float radius);
Sdf Circle(engine::Vector2 centre, float r);
Sdf Ring(engine::Vector2 centre, float r, float thickness);
// A thick line through the points with round joins and caps.
Sdf Polyline(std::vector<engine::Vector2> points, float thickness);
Sdf Polygon(std::vector<engine::Vector2> v);
Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
// Grows a shape outward by `by` pixels (for outlines drawn under it).
Sdf Grow(Sdf a, float by);

// Vertical shade from `bottom` to `top` over an image of height h.
Paint Gradient(engine::Color bottom, engine::Color top, float h);

inline const engine::Color WHITE{1, 1, 1, 1};
inline const engine::Color OUTLINE{0.12f, 0.12f, 0.16f, 1};

class Canvas {
public:
    Canvas(std::string name, int w, int h);

    // Paints a shape "over" what is there; `paint` gives the colour at a point (for gradients).
    void Fill(const Sdf& shape, const Paint& paint);
    void Fill(const Sdf& shape, engine::Color c);
    // Sets every pixel from a function of its centre (for textures that tile).
    void Pattern(const Paint& paint);

    Sprite Done(int l = 0, int b = 0, int r = 0, int t = 0);

private:
    Sprite sprite;
    std::vector<engine::Color> pixels;
};

}  // namespace assetgen
