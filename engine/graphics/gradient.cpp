/*
 * Blends colours between time-ordered keys, and picks a start colour from fixed colours or from
 * such a gradient, sampled by cycle position or by random draw according to the mode.
 */
#include "engine/graphics/gradient.h"

#include <cstdio>

namespace engine {

Color Gradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    // Finds the first key at or after t and blends from the one before it: with keys at 0 and 0.5,
    // t = 0.125 lies a quarter of the way. Where two keys share a time, t exactly there takes the
    // earlier key's colour.
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (t - keys[i - 1].time) / span : 1);
        }
    }
    return keys.back().color;
}

std::string Gradient::ToString() const {
    std::string s = "Gradient(";
    char buf[96];
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& k = keys[i];
        std::snprintf(buf, sizeof(buf), "%s%.3f: RGBA(%.3f, %.3f, %.3f, %.3f)", i ? ", " : "", k.time,
                      k.color.r, k.color.g, k.color.b, k.color.a);
        s += buf;
    }
    return s + ")";
}

MinMaxGradient MinMaxGradient::OverCycle(Gradient g) {
    MinMaxGradient m;
    m.mode = Mode::Gradient;
    m.gradient = std::move(g);
    return m;
}

MinMaxGradient MinMaxGradient::RandomOf(Gradient g) {
    MinMaxGradient m;
    m.mode = Mode::RandomColor;
    m.gradient = std::move(g);
    return m;
}

Color MinMaxGradient::Evaluate(float cycle, float random) const {
    switch (mode) {
        case Mode::Color:
            return colorMin;
        case Mode::TwoColors:
            return Lerp(colorMin, colorMax, random);
        case Mode::Gradient:
            return gradient.Evaluate(cycle);
        case Mode::RandomColor:
            // The random draw stands in for time, so colours around widely spaced keys come up
            // more often.
            return gradient.Evaluate(random);
    }
    return colorMin;
}

}  // namespace engine
