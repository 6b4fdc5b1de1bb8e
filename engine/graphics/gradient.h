#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// Colour keys over 0..1, blended linearly; a theme's particle colours.
struct Gradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;  // in time order

    Gradient() = default;
    Gradient(Color a, Color b) : keys{{0, a}, {1, b}} {}
    Color Evaluate(float t) const;
    std::string ToString() const;
};

// How a particle's start colour is chosen.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, RandomColor };
    Mode mode = Mode::Color;
    Color colorMin = Color::White();  // also the single colour
    Color colorMax = Color::White();
    Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : colorMin(c), colorMax(c) {}
    MinMaxGradient(Color a, Color b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    // Gradient mode: the colour follows the gradient over the system's cycle.
    static MinMaxGradient OverCycle(Gradient g);
    // Random-colour mode: each particle a random colour of the gradient.
    static MinMaxGradient RandomOf(Gradient g);

    // cycle: 0..1 of the system's duration; random: a uniform draw in [0, 1).
    Color Evaluate(float cycle, float random) const;
};

}  // namespace engine
