#pragma once

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

// Tweens of UI elements. Each targets the component it drives, so killing by
// that target stops it.
namespace engine::Tweens {

inline Tween* Fade(CanvasGroup& g, float to, float duration) {
    return To<float>([&g] { return g.GetAlpha(); }, [&g](float a) { g.SetAlpha(a); }, to, duration)
        ->SetTarget(&g);
}

inline Tween* Fill(Image& image, float to, float duration) {
    return To<float>([&image] { return image.GetFillAmount(); },
                     [&image](float f) { image.SetFillAmount(f); }, to, duration)
        ->SetTarget(&image);
}

// The colour of an image or a text.
inline Tween* ColorTo(Graphic& g, Color to, float duration) {
    return To<Color>([&g] { return g.GetColor(); }, [&g](Color c) { g.SetColor(c); }, to, duration)
        ->SetTarget(&g);
}

// Only the alpha of an image's or a text's colour.
inline Tween* FadeGraphic(Graphic& g, float to, float duration) {
    return To<float>([&g] { return g.GetColor().a; },
                     [&g](float a) {
                         Color c = g.GetColor();
                         c.a = a;
                         g.SetColor(c);
                     },
                     to, duration)
        ->SetTarget(&g);
}

inline Tween* AnchoredPosition(RectTransform& r, Vector2 to, float duration) {
    return To<Vector2>([&r] { return r.GetAnchoredPosition(); },
                       [&r](Vector2 p) { r.SetAnchoredPosition(p); }, to, duration)
        ->SetTarget(&r);
}

inline Tween* SizeDelta(RectTransform& r, Vector2 to, float duration) {
    return To<Vector2>([&r] { return r.GetSizeDelta(); }, [&r](Vector2 s) { r.SetSizeDelta(s); }, to,
                       duration)
        ->SetTarget(&r);
}

// Shakes the anchored position around where it was when the tween started:
// `vibrato` swings per second, each `strength` units from the rest point in a
// direction turned about half a turn from the last, give or take `randomness`
// degrees, shrinking to nothing by the end when fadeOut. It ends back at rest.
inline Tween* ShakeAnchoredPosition(RectTransform& r, float duration, float strength = 100, int vibrato = 10,
                                    float randomness = 90, bool fadeOut = true) {
    struct Shake {
        bool started = false;
        Vector2 origin{0, 0};
        std::vector<Vector2> offsets;  // one per swing, the last at rest
    };
    auto shake = std::make_shared<Shake>();
    const int swings = std::max(2, static_cast<int>(std::lround(vibrato * duration)));
    auto apply = [&r, shake, swings, strength, randomness, fadeOut](float t) {
        if (!shake->started) {
            shake->started = true;
            shake->origin = r.GetAnchoredPosition();
            float angle = Random::Range(0.0f, 360.0f);
            for (int k = 0; k + 1 < swings; ++k) {
                const float size =
                    fadeOut ? strength * (1.0f - static_cast<float>(k) / (swings - 1)) : strength;
                const float rad = angle * Mathf::Deg2Rad;
                shake->offsets.push_back(Vector2(std::cos(rad), std::sin(rad)) * size);
                angle += 180.0f + Random::Range(-randomness, randomness) * 0.5f;
            }
            shake->offsets.push_back({0, 0});
        }
        // Swing k runs from the previous offset (rest before the first) to offset k.
        const float at = Mathf::Clamp01(t) * swings;
        const int k = std::min(swings - 1, static_cast<int>(at));
        const Vector2 from = k == 0 ? Vector2(0, 0) : shake->offsets[k - 1];
        const Vector2 to = shake->offsets[k];
        const float f = std::min(1.0f, at - static_cast<float>(k));
        r.SetAnchoredPosition(shake->origin + from + (to - from) * f);
    };
    return To<float>([] { return 0.0f; }, apply, 1.0f, duration)->SetEase(Ease::Linear)->SetTarget(&r);
}

}  // namespace engine::Tweens
