#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "meta/shop_option_setter.h"

namespace engine {
class Renderer;
}

// Puts the selected item's material on a renderer (when one is set), and for a
// textured item such as a rope, the texture's tiling.
class MaterialShopOptionSetter : public ShopOptionSetter {
public:
    engine::Ref<engine::Renderer> mesh;  // may be unset
    bool changeTiling = false;
    engine::Vector2 tiling{1, 3};

    void SetValue() override;
};
