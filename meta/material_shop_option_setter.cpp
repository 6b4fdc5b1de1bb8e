#include "meta/material_shop_option_setter.h"

#include "engine/graphics/renderer.h"

void MaterialShopOptionSetter::SetValue() {
    engine::Renderer* renderer = mesh.Get();
    if (!renderer) return;
    const ItemDetail& item = GetCurrentItemDetail();
    if (!item.itemMaterial) return;  // the object keeps its own look
    renderer->SetSharedMaterial(item.itemMaterial);
    // On the renderer's own copy: the item's material is shared by everything wearing it.
    if (changeTiling) renderer->material().SetTextureScale("_MainTex", tiling);
}
