#pragma once

#include "engine/core/math.h"
#include "render/colored_object_names.h"

#include "engine/graphics/material.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TextMesh;
}  // namespace engine
class Splatter;

namespace templates {

// A world-space label child facing the camera (counts, values, pop-ups).
engine::TextMesh& Label(engine::GameObject& parent, const char* name, engine::Vector3 at, float size);

// A label for a count: larger, on a dark rounded backing that reads on any theme.
engine::TextMesh& CountLabel(engine::GameObject& parent, const char* name, engine::Vector3 at, float size);

// A hidden paint splat lying flat under `parent` (a person's or an enemy's), for its death.
Splatter& SplatChild(engine::GameObject& parent, const engine::MaterialPtr& material);

// Marks an object (with a renderer on it or below it) as painted by the colour theme.
void Themed(engine::GameObject& go, ColoredObjectNames kind);

// A one-shot burst of particles in every direction, played by the code that owns it.
engine::ParticleSystem& Burst(engine::GameObject& go, engine::Color color, float duration, float rate,
                              int maxParticles = 500);

}  // namespace templates
