#pragma once

#include "engine/core/template.h"

namespace templates {

// One pooled person of the player's crowd.
engine::Template Person();

}  // namespace templates
