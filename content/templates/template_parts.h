#pragma once

#include "engine/core/math.h"
#include "render/colored_object_names.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace templates {

// A world-space label child facing the camera (counts, values, pop-ups).
engine::TextMesh& Label(engine::GameObject& parent, const char* name, engine::Vector3 at, float size);

// Marks an object (with a renderer on it or below it) as painted by the colour theme.
void Themed(engine::GameObject& go, ColoredObjectNames kind);

}  // namespace templates
