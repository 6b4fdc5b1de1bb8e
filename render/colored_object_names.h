#pragma once

#include <optional>
#include <string_view>

// The kinds of object a colour theme paints. There is no kind with the value 0.
enum class ColoredObjectNames {
    Person = 1,
    Enemy = 2,
    Multiplication = 3,
    Subtraction = 4,
    Ground = 5,
    EndPoint = 6,
    Rope = 7,
    Addition = 8,
    Division = 9,
    DeactiveEffector = 10,
    Peg = 11,
    Background = 12,
    SawBlade = 13,
    GroundDetail = 14,
    BackgroundObject = 15,
    GroundDetail_2 = 16,
    Harmful = 17,
    PersonOutline = 18,
    Tower = 19,
    TowerStairs = 20,
};

namespace colored_object_names {
inline constexpr int FIRST = 1;
inline constexpr int LAST = 20;
inline constexpr int COUNT = LAST - FIRST + 1;

// "Person", "GroundDetail_2", ...; "" for a value outside the enumeration.
std::string_view Name(ColoredObjectNames kind);
std::optional<ColoredObjectNames> FromName(std::string_view name);
// 0 .. COUNT-1 for a valid kind (the slot of per-kind tables), -1 otherwise.
int Slot(ColoredObjectNames kind);
}  // namespace colored_object_names
