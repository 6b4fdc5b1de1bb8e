/*
 * Sets up the objects through which the crowd and the minions are drawn as instanced poses. For
 * each pose AddPoseGroup makes a group and, below it, an animated template whose skinned mesh the
 * group reads. BuildCrowdDrawing stores the groups in two managers, one for people and one for
 * minions. People share one material and one skin setter, minions have a material of their own and
 * are told apart by their object name.
 */
#include "content/crowd_drawing_builder.h"

#include <string>

#include "content/item_type_file.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/material.h"
#include "meta/material_shop_option_setter.h"
#include "render/enemy_instancing_manager.h"
#include "render/instancing_group.h"
#include "render/instancing_manager.h"

namespace {

// Returns the group by plain pointer; the scene's object holds it, so callers must not delete it.
// Without an outline material the group's outline settings are left untouched.
InstancingGroup* AddPoseGroup(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                              const std::string& clip, engine::MaterialPtr material,
                              engine::MaterialPtr outline = nullptr) {
    engine::GameObject& go = scene.CreateObject(name, &parent.transform());
    engine::GameObject& templ = scene.CreateObject(name + "Template", &go.transform());
    auto& animator = templ.AddComponent<engine::Animator>();
    // The animations are set before Play, which names a clip among them.
    animator.controller = engine::Humanoid::Animations();
    animator.Play(clip);
    auto& skinned = templ.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.sharedMesh = engine::Humanoid::LowPolyMesh();
    skinned.SetEnabled(false);  // the group draws the pose; the template never draws itself
    auto& group = go.AddComponent<InstancingGroup>();
    // The group points at a component on the template, so the template has to stay alive although
    // its renderer is switched off.
    group.skinnedMesh = &skinned;
    group.objMat = std::move(material);
    if (outline) {
        group.useOutline = true;
        group.outlineMaterial = std::move(outline);
    }
    return &group;
}

}  // namespace

void BuildCrowdDrawing(engine::Scene& scene) {
    auto person =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.2f, 0.45f, 1.0f, 1.0f}, "Person");
    auto outline = engine::MakeMaterial(engine::ShaderKind::Outline, engine::Color::Black(), "PersonOutline");
    outline->SetFloat("_OutlineWidth", 0.03f);
    engine::GameObject& root = scene.CreateObject("InstancingManager");
    auto& manager = root.AddComponent<InstancingManager>();
    engine::GameObject& skinObject = scene.CreateObject("PeopleSkin", &root.transform());
    auto& skin = skinObject.AddComponent<MaterialShopOptionSetter>();
    skin.itemsScriptableObject = GameItemType(PEOPLE_ITEM_TYPE);
    // The same material goes to all five groups, so people look alike whichever pose they are in.
    manager.swingPeople = AddPoseGroup(scene, root, "SwingPeople", "playerswing", person);
    manager.idlePeople = AddPoseGroup(scene, root, "IdlePeople", "playeridle", person);
    manager.runPeople = AddPoseGroup(scene, root, "RunPeople", "playerrun", person);
    manager.dancePeople = AddPoseGroup(scene, root, "DancePeople", "playerwin", person);
    // Repeats the swing clip in a second group that also has the outline, which lets swinging
    // people be drawn with or without it.
    manager.swingPeopleOutline =
        AddPoseGroup(scene, root, "SwingPeopleOutline", "playerswing", person, outline);
    // One setter serves all five groups, so a chosen skin reaches people in each pose. A new
    // people group has to be added to this list too.
    for (InstancingGroup* g : {manager.swingPeople, manager.idlePeople, manager.runPeople,
                               manager.dancePeople, manager.swingPeopleOutline})
        g->materialShopOptionSetter = &skin;

    auto minion =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.9f, 0.25f, 0.2f, 1.0f}, "Enemy");
    engine::GameObject& enemyRoot = scene.CreateObject("EnemyInstancingManager");
    auto& enemies = enemyRoot.AddComponent<EnemyInstancingManager>();
    enemies.idleMinions = AddPoseGroup(scene, enemyRoot, "IdleMinions", "enemyidle", minion);
    enemies.runMinions = AddPoseGroup(scene, enemyRoot, "RunMinions", "enemyrun", minion);
    enemies.danceMinions = AddPoseGroup(scene, enemyRoot, "DanceMinions", "enemydance", minion);
    // Marks the groups as enemies; without it they would keep the group's default name. They get
    // no skin setter, so the people's skin is not tied to them.
    for (InstancingGroup* g : {enemies.idleMinions, enemies.runMinions, enemies.danceMinions})
        g->objName = ColoredObjectNames::Enemy;
}
