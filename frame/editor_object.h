#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

// The kinds of object a designer places with the level editor.
enum class PrefabType { prop = 0, tower = 1, runpoint = 2 };

// The kind's name, as the level editor writes it to the log ("prop").
const char* PrefabTypeName(PrefabType type);
// Whether an integer read from a level file names a kind.
bool IsPrefabType(long long value);

// Marks an object placed with the level editor and carries its record.
class EditorObject : public engine::Behaviour {
public:
    struct Data {
        engine::Vector3 position{0, 0, 0};        // world
        engine::Quaternion rotation{1, 0, 0, 0};  // world
        PrefabType prefabType = PrefabType::prop;
    };

    Data data;
};
