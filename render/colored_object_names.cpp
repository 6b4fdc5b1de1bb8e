/*
 * Converts between a kind, its name and its place in per-kind tables. Slot does the range check
 * and the shift by FIRST that Name relies on, and FromName applies the same shift backwards, so
 * the rows of NAMES must stay in enum order.
 */
#include "render/colored_object_names.h"

namespace colored_object_names {

namespace {
// Index plus FIRST gives the enum value: "Enemy" at index 1 is kind 2.
constexpr std::string_view NAMES[COUNT] = {
    "Person",   "Enemy",        "Multiplication",   "Subtraction",      "Ground",  "EndPoint",
    "Rope",     "Addition",     "Division",         "DeactiveEffector", "Peg",     "Background",
    "SawBlade", "GroundDetail", "BackgroundObject", "GroundDetail_2",   "Harmful", "PersonOutline",
    "Tower",    "TowerStairs",
};
}  // namespace

int Slot(ColoredObjectNames kind) {
    const int v = static_cast<int>(kind);
    return v >= FIRST && v <= LAST ? v - FIRST : -1;
}

std::string_view Name(ColoredObjectNames kind) {
    const int slot = Slot(kind);
    return slot < 0 ? std::string_view{} : NAMES[slot];
}

std::optional<ColoredObjectNames> FromName(std::string_view name) {
    for (int i = 0; i < COUNT; ++i) {
        if (NAMES[i] == name) return static_cast<ColoredObjectNames>(i + FIRST);
    }
    // The match is exact and case-sensitive; an empty or unknown name ends here.
    return std::nullopt;
}

}  // namespace colored_object_names
