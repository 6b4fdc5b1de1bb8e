/*
 * Switches the authored preview object on and off and asks the applier found among its children to
 * apply the selection again; without that object each call does nothing.
 */
#include "meta/showcase_manager.h"

#include "engine/core/game_object.h"
#include "meta/shop_option_setter.h"

void ShowcaseManager::Activate() {
    if (shopOptionSetterGameObject) shopOptionSetterGameObject->SetActive(true);
}

void ShowcaseManager::Deactivate() {
    if (shopOptionSetterGameObject) shopOptionSetterGameObject->SetActive(false);
}

void ShowcaseManager::ModifyShowcaseItem() {
    if (!shopOptionSetterGameObject) return;
    if (auto* applier = shopOptionSetterGameObject->GetComponentInChildren<ShopOptionSetter>())
        applier->SetValue();
}
