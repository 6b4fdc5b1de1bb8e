/*
 * Converts the screen size into a canvas scale and keeps the global list of canvases. ScaleFactor
 * is the base of the rest: RootPlacement and Size divide the screen by it, so its branches return
 * a positive number whatever the settings hold. InternalAwake and InternalDestroy keep the list in
 * step with the canvases' lives.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/input/screen.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

}  // namespace

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
}

float Canvas::ScaleFactor() const {
    const Vector2 screenSize = ScreenSize();
    if (scaleMode == ScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0)
        return 1;
    // With the default 1080x1920 reference and match 0.5, a 2160x1920 screen gives logs 1 and 0,
    // so the factor is 2^0.5, about 1.41.
    const float logW = std::log2(screenSize.x / referenceResolution.x);
    const float logH = std::log2(screenSize.y / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    return std::exp2(logW + (logH - logW) * match);
}

bool Canvas::IsRootCanvas() const {
    const Transform* parent = transform().GetParent();
    // The search starts at the parent, because starting here would find this canvas itself.
    return !parent || !parent->gameObject().GetComponentInParent<Canvas>(true);
}

void Canvas::RootPlacement(UIAffine& toScreen, UIRect& localRect) const {
    const float s = ScaleFactor();
    toScreen = UIAffine{{0, 0}, {s, 0}, {0, s}};
    localRect = {{0, 0}, ScreenSize() / s};
}

Vector2 Canvas::Size() const {
    return ScreenSize() / ScaleFactor();
}

void Canvas::SetScreenSize(Vector2 pixels) {
    if (pixels.x > 0 && pixels.y > 0) Screen::SetSize(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
}

const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

void Canvas::InternalAwake() {
    Registry().push_back(this);
    Behaviour::InternalAwake();
}

void Canvas::InternalDestroy() {
    Behaviour::InternalDestroy();
    std::erase(Registry(), this);
}

}  // namespace engine
