#pragma once

#include "engine/core/template.h"
#include "frame/editor_object.h"

// Which template the level creator places for a kind, and whether the placed
// object joins the static batch.
struct PrefabTypePrefab {
    PrefabType prefabType = PrefabType::prop;
    engine::Template prefab;
    bool isStatic = false;
};
