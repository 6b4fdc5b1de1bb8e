#include "render/instancing_group.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "frame/game_config.h"
#include "meta/material_shop_option_setter.h"
#include "render/color_manager.h"
#include "render/color_scaling.h"

namespace {

// The turn about the vertical axis by q's Euler yaw, made without trigonometry:
// the yaw's cosine and sine come from q's matrix entries, and the half angle
// from those. It runs once per person per frame.
engine::Quaternion YawRotation(const engine::Quaternion& q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xz = q.x * q.z, wy = q.w * q.y, yz = q.y * q.z, wx = q.w * q.x;
    float c, s;
    // The same split as the Euler decomposition: looking straight up or down
    // the yaw is read from the other axis.
    if (std::fabs(2 * (yz - wx)) < 0.9999f) {
        s = 2 * (xz + wy);
        c = 1 - 2 * (xx + yy);
    } else {
        s = -2 * (xz - wy);
        c = 1 - 2 * (yy + zz);
    }
    const float len = std::sqrt(s * s + c * c);
    if (len < 1e-6f) return {1, 0, 0, 0};
    c /= len;
    const float halfCos = std::sqrt(std::max(0.0f, (1 + c) * 0.5f));
    const float halfSin = std::copysign(std::sqrt(std::max(0.0f, (1 - c) * 0.5f)), s);
    return {halfCos, 0, halfSin, 0};
}

}  // namespace

void InstancingGroup::Init() {
    bakedMesh = std::make_shared<engine::Mesh>(gameObject().name + " pose");
    groupsOfPeople.clear();
    registered = 0;
    overflowReported = false;
    TakeMaterials();
    if (!skinnedMesh && !objMesh) {
        engine::Log::Warning(gameObject().name + " has no template model; its people are not drawn");
    }
    InstanceRenderering::Init();
}

void InstancingGroup::TakeMaterials() {
    ColorManager* theme = ColorManager::Instance.Get();
    engine::MaterialPtr skin;
    if (GameConfig::ITEMSHOP && objName == ColoredObjectNames::Person && materialShopOptionSetter) {
        materialShopOptionSetter->SetValue();
        // A skin without a material of its own (the default) leaves the theme's look.
        skin = materialShopOptionSetter->GetCurrentItemDetail().itemMaterial;
    }
    if (skin) {
        objMat = std::move(skin);
    } else if (theme) {
        if (engine::MaterialPtr m = theme->GetMaterial(objName)) objMat = std::move(m);
    }
    if (!theme) return;
    if (engine::MaterialPtr m = theme->GetMaterial(outlineObjName)) outlineMaterial = std::move(m);
}

void InstancingGroup::SetBatches() {
    if (engine::SkinnedMeshRenderer* templ = skinnedMesh.Get(); templ && bakedMesh) {
        templ->BakeMesh(*bakedMesh);
        objMesh = bakedMesh;
    }
    ClearBatches();
    registered = 0;
    for (const std::vector<Person*>* list : groupsOfPeople) {
        if (!list) continue;
        for (const Person* p : *list) {
            if (!p || !p->transform) continue;
            // Counted before the capacity check, so an overfull group can say by how much.
            if (++registered > Capacity()) continue;
            // Only the yaw shows: a person tipped by the rope still stands upright in the crowd.
            const engine::Quaternion rot = YawRotation(p->transform->GetRotation());
            const engine::Vector3 scale =
                p->meshTransform ? p->meshTransform->GetLocalScale() : engine::Vector3(1);
            const float brightness = p->colorScaling ? p->colorScaling->scaling : 0.0f;
            AddInstance(ObjData(p->transform->GetPosition(), rot, scale), brightness);
        }
    }
    const bool over = registered > Capacity();
    if (over && !overflowReported) {
        // Once per spell of overflow: the message is built off the steady path.
        engine::Log::Warning(gameObject().name + ": " + std::to_string(registered) +
                             " people registered, more than the " + std::to_string(Capacity()) +
                             " it can draw; the rest are not drawn");
    }
    overflowReported = over;
}

void InstancingGroup::AddGroup(std::vector<Person*>& people) {
    // Twice on the lists would draw every person twice, one on top of the other.
    if (std::find(groupsOfPeople.begin(), groupsOfPeople.end(), &people) != groupsOfPeople.end()) return;
    groupsOfPeople.push_back(&people);
}

void InstancingGroup::RemoveGroup(std::vector<Person*>& people) {
    std::erase(groupsOfPeople, &people);
}
