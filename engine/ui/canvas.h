#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// A screen-space overlay: the root of a UI tree. Its children are laid out in
// canvas units, which map to screen pixels by the scale factor. With
// ScaleWithScreenSize the factor blends between fitting the reference width
// and the reference height (matchWidthOrHeight 0 = width, 1 = height) in log
// space, so a 0.5 match treats a wider and a taller screen alike. Higher sort
// orders draw on top and are hit first. A canvas under another canvas is just
// part of its parent's tree.
class Canvas : public Behaviour {
public:
    static constexpr uint8_t COMPONENT_KIND = KIND_CANVAS;
    using ComponentKindOwner = Canvas;
    Canvas() { kinds |= COMPONENT_KIND; }

    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1;  // used with ConstantPixelSize
    int sortOrder = 0;
    // A modal screen: while it is active the game behind it gets no pointer
    // (see InputSystem::SetPointerTakenByUI).
    bool takesPointer = false;

    float ScaleFactor() const;
    bool IsRootCanvas() const;
    // The canvas rectangle in canvas units and its mapping to the screen.
    void RootPlacement(UIAffine& toScreen, UIRect& localRect) const;
    // Size of the canvas in canvas units.
    Vector2 Size() const;

    // The size of the screen in pixels: engine::Screen's, which the window (or
    // a headless run) sets.
    static void SetScreenSize(Vector2 pixels);
    static Vector2 ScreenSize();

    // Every awake canvas, in creation order; the UI renderer and event system walk these.
    static const std::vector<Canvas*>& All();

protected:
    void InternalAwake() override;
    void InternalDestroy() override;
};

}  // namespace engine
