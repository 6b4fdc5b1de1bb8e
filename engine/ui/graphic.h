#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/graphics/screen_quad.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// Where a graphic is drawn this frame, as the UI tree walk worked it out.
struct UIDrawContext {
    UIAffine toScreen;
    UIRect localRect;  // the element's rectangle in its local space
    float alpha = 1;   // product of the canvas groups above
    bool clipped = false;
    UIRect clip;  // screen-space clip rectangle when clipped
};

// Something the UI draws: an image or a text. Its colour is what content
// authors and game code set; the tint is a second multiplier owned by a
// button's or toggle's colour transition, so a pressed look never overwrites
// the colour someone chose.
class Graphic : public Behaviour {
public:
    static constexpr uint8_t COMPONENT_KIND = KIND_GRAPHIC;
    using ComponentKindOwner = Graphic;
    Graphic() { kinds |= COMPONENT_KIND; }

    Color color{1, 1, 1, 1};
    // Whether the pointer can hit this graphic (and so whatever handles it).
    bool raycastTarget = true;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    Color GetTint() const { return tint; }
    void SetTint(Color c) { tint = c; }

    // Appends this graphic's quads, back to front.
    virtual void Populate(const UIDrawContext& context, std::vector<ScreenQuad>& out) = 0;
    // True when the screen point is on the graphic.
    virtual bool HitTest(const UIDrawContext& context, Vector2 screenPoint) const;

    // One textured rectangle in the element's local space, mapped to the
    // screen and cut to the clip rectangle (UVs follow the cut).
    static void EmitQuad(const UIDrawContext& context, Vector2 localMin, Vector2 localMax, Vector2 uvMin,
                         Vector2 uvMax, Color color, uint32_t texture, std::vector<ScreenQuad>& out);

protected:
    Color FinalColor(const UIDrawContext& context) const;

private:
    Color tint{1, 1, 1, 1};
};

}  // namespace engine
