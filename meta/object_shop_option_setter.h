#pragma once

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "meta/shop_option_setter.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

// Shows the selected item's object: one instance per item is made under the
// applier, and only the selected one is active. A renderer, when set, also
// takes the item's material.
class ObjectShopOptionSetter : public ShopOptionSetter {
public:
    engine::Ref<engine::Renderer> mesh;  // may be unset
    std::map<std::string, engine::Ref<engine::GameObject>> customObjects;

    void Init() override;
    void SetValue() override;
};
