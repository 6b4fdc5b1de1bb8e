#include "crowd/single_person_adder.h"

#include "crowd/adder.h"
#include "crowd/group_manager.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "render/color_manager.h"
#include "render/colored_object.h"

void SinglePersonAdder::Awake() {
    if (mesh && !skinMeshRenderer) skinMeshRenderer = mesh->GetComponentInChildren<engine::Renderer>(true);
    if (skinMeshRenderer) normalMaterial = skinMeshRenderer->sharedMaterial();
    // The theme's look, where there is a theme that has one; the shop's skin would take its place.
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
    if (!follower || !follower->myGroup) return;
    static std::vector<Person*> people;
    Adder::AddPeople(1, people);
    follower->myGroup->AddNewPeople(people);
    interactive = false;
    if (mesh) mesh->SetActive(false);
}
