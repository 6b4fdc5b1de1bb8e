#pragma once

// The colour a multiplier gate gives the group it passes.
enum class ColorTypes { Blue = 0, Red = 1, Green = 2, Yellow = 3 };
