#pragma once

#include <memory>
#include <vector>

#include "crowd/person.h"
#include "engine/core/ref.h"
#include "engine/graphics/animator.h"
#include "render/colored_object_names.h"
#include "render/instance_renderering.h"

class MaterialShopOptionSetter;

// Everyone in one animation pose. The group owns an animated template model;
// every frame it bakes the template's current pose once and draws that mesh
// for every person on its registered lists, so the cost of the pose does not
// grow with the crowd. A person changes pose by its list moving to another group.
class InstancingGroup : public InstanceRenderering {
public:
    engine::Ref<engine::SkinnedMeshRenderer> skinnedMesh;  // the template whose pose is drawn
    // The theme kinds of the two passes' materials; without a theme (or a kind
    // the theme lacks) the authored objMat and outlineMaterial stay.
    ColoredObjectNames objName = ColoredObjectNames::Person;
    ColoredObjectNames outlineObjName = ColoredObjectNames::PersonOutline;
    // Authored for the people: the selected skin, which wears over the theme's
    // Person look while the item shop is on.
    engine::Ref<MaterialShopOptionSetter> materialShopOptionSetter;
    std::shared_ptr<engine::Mesh> bakedMesh;  // rewritten every frame
    // Lists are held by address: people added to or taken from a registered list
    // are drawn or dropped from the next frame on. A list must stay registered
    // only while it lives.
    std::vector<std::vector<Person*>*> groupsOfPeople;

    void Init() override;
    void SetBatches() override;

    // Registers a list once; registering it again changes nothing.
    void AddGroup(std::vector<Person*>& people);
    void RemoveGroup(std::vector<Person*>& people);
    // Room for `count` more lists, so adding them later does not allocate.
    void ReserveGroups(size_t count) { groupsOfPeople.reserve(groupsOfPeople.size() + count); }

    // People on the registered lists this frame, drawn or not.
    int RegisteredCount() const { return registered; }

private:
    // Where the group's look comes from: the selected skin for the people, else
    // the theme, else what it was built with.
    void TakeMaterials();

    int registered = 0;
    bool overflowReported = false;
};
