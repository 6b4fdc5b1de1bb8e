#include "render/colored_object.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/graphics/renderer.h"
#include "render/color_manager.h"

void ColoredObject::Start() {
    if (ColorManager::Instance) {
        SetMaterial();
    } else {
        engine::Log::Warning(gameObject().name + " : Color Manager Not Found Using Default Colors");
    }
}

void ColoredObject::SetMaterial() {
    if (materialSet) return;
    if (!mesh) {
        mesh = GetComponent<engine::Renderer>();
        if (!mesh) mesh = GetComponentInChildren<engine::Renderer>(true);
    }
    if (!mesh) {
        engine::Log::Warning("No Valid Renderer Found");
        return;
    }
    // Gates and the rope ask on their own set-up, also in a scene without a manager.
    ColorManager* manager = ColorManager::Instance.Get();
    if (!manager) return;
    SetMaterial(manager->GetMaterial(objectName));
}

void ColoredObject::SetMaterial(engine::MaterialPtr mat) {
    if (!mesh) mesh = GetComponent<engine::Renderer>();
    if (!mesh) {
        engine::Log::Warning("No Mesh/SkinnedMesh Renderer Found in " + gameObject().name +
                             ". Material Not Set. Set Through Inspector or attach to an Object with "
                             "Mesh/SkinnedMesh Renderer");
        return;
    }
    // The theme's silence on a kind leaves the authored material in place; the
    // object still counts as painted, so it is not asked about again.
    if (mat) mesh->SetSharedMaterial(std::move(mat));
    materialSet = true;
}

engine::MaterialPtr ColoredObject::GetMaterial() const {
    ColorManager* manager = ColorManager::Instance.Get();
    return manager ? manager->GetMaterial(objectName) : nullptr;
}

void ColoredObject::SetMyMesh(engine::Renderer* r) {
    mesh = r;
}
