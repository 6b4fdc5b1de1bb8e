#pragma once

#include <cstdint>

#include "engine/ui/graphic.h"

namespace engine {

// A sprite (a texture registry image, or a part of one by UV rectangle)
// drawn in the element's rectangle, tinted by its colour. Sliced keeps the
// border pixels at their size while the middle stretches (rounded panels and
// buttons of any size). Filled draws only fillAmount of it: a bar growing from
// one side, or a clock sweep from one edge's midpoint.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

    uint32_t sprite = 0;  // texture registry id; 0 = plain white
    Vector2 uvMin{0, 0};
    Vector2 uvMax{1, 1};
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    // Sliced: border widths in sprite pixels (left, bottom, right, top; zero =
    // the sprite's own from SpriteLoader) and a divisor for them, so one
    // sprite can serve rounder or tighter corners.
    Vector4 border{0, 0, 0, 0};
    float pixelsPerUnitMultiplier = 1;
    bool fillCenter = true;

    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = Mathf::Clamp01(f); }
    // Sets the sprite and the whole-image UV rectangle.
    void SetSprite(uint32_t textureId);

    void Populate(const UIDrawContext& context, std::vector<ScreenQuad>& out) override;

    // Strips used for the partly swept quadrant of a radial fill.
    static constexpr int RADIAL_STRIPS = 16;

private:
    void PopulateSliced(const UIDrawContext& context, UIRect r, Color c, std::vector<ScreenQuad>& out) const;
    void PopulateRadial(const UIDrawContext& context, UIRect r, Color c, std::vector<ScreenQuad>& out) const;
    void EmitPart(const UIDrawContext& context, const UIRect& full, Vector2 a, Vector2 b, Color c,
                  std::vector<ScreenQuad>& out) const;
};

}  // namespace engine
