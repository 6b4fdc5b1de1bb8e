#pragma once

#include "engine/core/math.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine

namespace templates {

// A world-space label child facing the camera (counts, values, pop-ups).
engine::TextMesh& Label(engine::GameObject& parent, const char* name, engine::Vector3 at, float size);

}  // namespace templates
