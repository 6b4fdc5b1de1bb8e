/*
 * Lets a waiting person join the rope of the group that touches it. Awake settles which material
 * counts as the normal look, SetColor swaps materials while the person is still waiting, and
 * OnTriggerEnter adds one person to the toucher's group and then retires this object by clearing
 * interactive and hiding the mesh.
 */
#include "crowd/single_person_adder.h"

#include "crowd/adder.h"
#include "crowd/group_manager.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"
#include "engine/haptics/haptics.h"
#include "engine/physics/collider.h"
#include "frame/game_config.h"
#include "meta/material_shop_option_setter.h"
#include "render/color_manager.h"
#include "render/colored_object.h"

void SinglePersonAdder::Awake() {
    if (mesh && !skinMeshRenderer) skinMeshRenderer = mesh->GetComponentInChildren<engine::Renderer>(true);
    // The renderer's own material is the fallback; the skin and then the theme replace it only if
    // they supply one.
    if (skinMeshRenderer) normalMaterial = skinMeshRenderer->sharedMaterial();
    // The waiting person wears the selected skin; without the item shop, or in
    // a skin without a material of its own, the theme's look where there is one.
    if (GameConfig::ITEMSHOP && materialShopOptionSetter) {
        materialShopOptionSetter->SetValue();
        if (engine::MaterialPtr m = materialShopOptionSetter->GetCurrentItemDetail().itemMaterial) {
            normalMaterial = std::move(m);
            // A skin's material wins, so the theme is not consulted.
            return;
        }
    }
    ColorManager* theme = ColorManager::Instance.Get();
    if (coloredObject && theme) {
        if (engine::MaterialPtr m = theme->GetMaterial(coloredObject->objectName))
            normalMaterial = std::move(m);
    }
}

void SinglePersonAdder::SetColor(bool normal) {
    if (!interactive || !skinMeshRenderer) return;
    const engine::MaterialPtr& m = normal ? collisionMaterial : normalMaterial;
    if (m) skinMeshRenderer->SetSharedMaterial(m);
}

void SinglePersonAdder::OnTriggerEnter(engine::Collider& col) {
    if (!interactive || !col.CompareTag(personTag)) return;
    PersonPathFollower* follower = col.GetComponentInParent<PersonPathFollower>();
    // A toucher without a group uses nothing up: interactive stays true and the next one can still
    // trigger the join.
    if (!follower || !follower->myGroup) return;
    engine::Haptics::Play(engine::HapticTypes::Selection);
    static std::vector<Person*> people;
    Adder::AddPeople(1, people);
    follower->myGroup->AddNewPeople(people);
    // From here on further touches and colour changes are ignored, so one waiting person adds one
    // person.
    interactive = false;
    if (mesh) mesh->SetActive(false);
}
