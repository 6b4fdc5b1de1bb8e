#pragma once

#include "engine/core/math.h"
#include "engine/core/template.h"

namespace templates {

// A diamond pickup ("Collectable"): the rope or a person running into it collects it.
engine::Template Diamond();
// A light of the light-up puzzle, lit while the rope touches it: a round bulb, or a standing
// light tube `height` tall.
engine::Template Bulb(float height);
// A forbidden object of the light-up puzzle ("Deactivator").
engine::Template ForbiddenObject();
// An on/off peg: a tap collider on the on/off layer, the on look with its rope collider and
// marker, and the off look.
engine::Template OnOffPeg(float radius, bool startsOn);
// A saw blade that takes every person sliding into it.
engine::Template SawBlade();

// Sets the prop circling round where it stands.
void AddCircling(engine::GameObject& prop, float radius, float degreesPerSecond);

}  // namespace templates
