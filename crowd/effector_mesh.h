#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/graphics/material.h"
#include "frame/game_config.h"
#include "render/colored_object_names.h"

namespace engine {
class TextMesh;
class GameObject;
class Renderer;
}  // namespace engine

// The six shapes a gate can show. GameConfig's EffectorShape names only two of
// them, so the full set is spelled here by value.
namespace effector_shapes {
inline constexpr EffectorShape RoundedCube = static_cast<EffectorShape>(0);
inline constexpr EffectorShape Sphere = static_cast<EffectorShape>(1);
inline constexpr EffectorShape Ring = static_cast<EffectorShape>(2);
inline constexpr EffectorShape Gate = static_cast<EffectorShape>(3);
inline constexpr EffectorShape Scroll = static_cast<EffectorShape>(4);
inline constexpr EffectorShape Cube = static_cast<EffectorShape>(5);
inline constexpr int COUNT = 6;
// "roundedCube", "sphere", ... ; false for an unknown name.
bool FromName(const std::string& name, EffectorShape& out);
const char* Name(EffectorShape s);
}  // namespace effector_shapes

// One shape a gate can show, with its value label.
class EffectorMesh : public engine::Behaviour {
public:
    engine::TextMesh* valueText = nullptr;
    EffectorShape shape = effector_shapes::Sphere;
    engine::GameObject* meshObject = nullptr;
    engine::Renderer* mesh = nullptr;

    // Themes the shape: its mesh object gets a ColoredObject of that kind, which
    // takes the theme's material (the authored one stays without a theme).
    void SetColoredObjectType(ColoredObjectNames coloredObjectName);
    bool IsShape(EffectorShape s);
    void SetMaterial(engine::MaterialPtr m);
};

// Every shape a gate can show.
class EffectorMeshParent : public engine::Behaviour {
public:
    std::vector<EffectorMesh*> effectorMeshes;
};
