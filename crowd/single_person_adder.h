#pragma once

#include <string>

#include "crowd/i_react_to_rope.h"
#include "engine/core/component.h"
#include "engine/graphics/material.h"

namespace engine {
class GameObject;
class Renderer;
class Collider;
}  // namespace engine
class ColoredObject;
class MaterialShopOptionSetter;

// A waiting person on the course that joins the first group touching it.
class SinglePersonAdder : public engine::Behaviour, public IReactToRope {
public:
    bool interactive = true;
    engine::GameObject* mesh = nullptr;
    engine::MaterialPtr collisionMaterial;
    engine::MaterialPtr normalMaterial;
    engine::Renderer* skinMeshRenderer = nullptr;
    ColoredObject* coloredObject = nullptr;  // its kind names the theme's look of the waiting person
    MaterialShopOptionSetter* materialShopOptionSetter = nullptr;  // may be unset: the selected skin
    std::string personTag = "Person";

    void SetColor(bool normal) override;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
