#pragma once

#include "engine/core/template.h"

namespace templates {

// What the level editor places: each stands on the ground at its origin, is
// marked with its kind and can be dragged with the pointer.
engine::Template EditorProp();      // a crate
engine::Template EditorTower();     // a round tower with a roof
engine::Template EditorRunpoint();  // a marker disc with a flag

}  // namespace templates
