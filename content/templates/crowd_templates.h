#pragma once

#include "engine/core/math.h"
#include "engine/core/template.h"
#include "frame/game_config.h"

namespace engine {
class GameObject;
}

namespace templates {

enum class GateKind { Adder, Multiplier, Divider, Subtractor };

// A group on the rope: the group component, its spawn marker and its detector
// (the "Group" trigger the gates react to).
engine::Template Group();

// The start ledge with `count` waiting figures stacked on it and the count label.
engine::Template Ledge(int count);
// One waiting figure ("ProxyPlayer"); the ledge's boost clones it.
engine::Template LedgeProxy();

// A gate of the given kind and value showing the given shape, tagged
// "GoodEffector" (adders, multipliers) or "BadEffector" (dividers, subtractors).
engine::Template Gate(GateKind kind, int value, EffectorShape shape);
// A waiting person that joins the first group touching it.
engine::Template SinglePersonPickup();

// Makes a gate travel back and forth between two points.
void AddGateMover(engine::GameObject& gate, const engine::Vector3& from, const engine::Vector3& to,
                  float moveTime, bool showLine);

}  // namespace templates
