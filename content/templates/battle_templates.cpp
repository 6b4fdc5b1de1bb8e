/*
 * Builds the battle's tower floors, enemies, boss and count bubbles as templates: a name and a
 * lambda that fills an empty root object with children, colliders and a controller. The factories
 * only record their arguments, captured by value, so the lambda can run long after the factory has
 * returned. Inside a lambda the visible parts are made before the controller's raw pointers are
 * set to them, which ties those parts' lifetime to the controller's use of them. Materials and
 * primitive meshes are function-local statics, built on first use and shared by every instance, so
 * a change to one shows on all its users.
 */
#include "content/templates/battle_templates.h"

#include "content/templates/template_parts.h"

#include <memory>

#include "battle/boss_controller.h"
#include "battle/enemy_controller.h"
#include "battle/follow_group.h"
#include "battle/marchfire_enemy_controller.h"
#include "battle/tower_part.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/graphics/texture_registry.h"
#include "engine/physics/collider.h"
#include "render/splatter.h"

namespace templates {

namespace {

// Returns a reference to one static material, so a minion's body and its splatter start from the
// same object.
const engine::MaterialPtr& EnemyMaterial() {
    static engine::MaterialPtr m =
        engine::MakeMaterial(engine::ShaderKind::Lit, {0.85f, 0.15f, 0.15f, 1}, "Enemy");
    return m;
}
const engine::MaterialPtr& BossMaterial() {
    static engine::MaterialPtr m =
        engine::MakeMaterial(engine::ShaderKind::Lit, {0.7f, 0.08f, 0.1f, 1}, "Boss");
    return m;
}
const engine::MaterialPtr& RimMaterial() {
    static engine::MaterialPtr m =
        engine::MakeMaterial(engine::ShaderKind::Lit, {0.6f, 0.45f, 0.32f, 1}, "TowerRim");
    return m;
}
// The inner lambda lets the static be created and given its extra properties in one step, which
// runs once. Every floor starts on this material with an offset of 0.
const engine::MaterialPtr& FloorMaterial() {
    static engine::MaterialPtr m = [] {
        auto mat = engine::MakeMaterial(engine::ShaderKind::LitFill, {0.8f, 0.8f, 0.85f, 1}, "TowerFloor");
        mat->SetColor("_FillColor", {0.2f, 0.55f, 1.0f, 1});
        // Taking the property name from TowerPart keeps this start value and the controller's own
        // constant from drifting apart.
        mat->SetFloat(TowerPart::OFFSET_PROPERTY, 0);
        return mat;
    }();
    return m;
}

// Takes the mesh by value and moves it into shared ownership, so a freshly built primitive isn't
// copied and each static holder keeps it alive.
std::shared_ptr<engine::Mesh> SharedMesh(engine::Mesh mesh) {
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

// The position is local to the parent. Returning the renderer lets callers reach the new child
// through gameObject() for theming, or keep its address in a controller field.
engine::MeshRenderer& Body(engine::GameObject& parent, const char* name,
                           const std::shared_ptr<engine::Mesh>& mesh, const engine::MaterialPtr& material,
                           engine::Vector3 at) {
    engine::GameObject& go = engine::CreateGameObject(name, &parent.transform());
    go.transform().SetLocalPosition(at);
    go.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(material);
    return r;
}

void ContactTrigger(engine::GameObject& root, float radius, float height) {
    auto& trigger = root.AddComponent<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = radius;
    trigger.center = {0, height, 0};
}

}  // namespace

engine::Template Enemy(int health, bool shootingLevel) {
    return {"Enemy", [health, shootingLevel](engine::GameObject& root) {
                root.tag = "Enemy";
                // The static belongs to the lambda's body, so minions of any health and of both
                // controller kinds share one capsule. Its centre goes at 0.8, half the height of
                // 1.6, which rests it on the root's origin.
                static const auto mesh = SharedMesh(engine::Primitives::Capsule(0.35f, 1.6f, 8, 2));
                auto& skin = Body(root, "Model", mesh, EnemyMaterial(), {0, 0.8f, 0});
                Themed(skin.gameObject(), ColoredObjectNames::Enemy);
                ContactTrigger(root, 0.6f, 0.8f);
                // Both branches end as an EnemyController reference, so the wiring below is
                // written once and serves either kind.
                EnemyController& enemy = shootingLevel
                                             ? static_cast<EnemyController&>(root.AddComponent<MarchfireEnemyController>())
                                             : root.AddComponent<EnemyController>();
                enemy.health = health;
                enemy.skin = &skin;
                Splatter& splat = SplatChild(root, EnemyMaterial());
                // Themed under the same kind as the body, so that the splatter follows the
                // minion's colour.
                Themed(splat.gameObject(), ColoredObjectNames::Enemy);
                enemy.splatter = &splat;
            }};
}

engine::Template Boss(int health) {
    return {"Boss", [health](engine::GameObject& root) {
                root.tag = "Enemy";
                // The model is its own child so that it can stay behind to play the fall.
                engine::GameObject& model = engine::CreateGameObject("BossModel", &root.transform());
                // Only the model is scaled. The trigger and the bubble hang on the root, so their
                // sizes and heights are in unscaled units.
                model.transform().SetLocalScale({2.5f, 2.5f, 2.5f});
                auto& anim = model.AddComponent<engine::Animator>();
                // The controller must be set before Play, which names one of its clips.
                anim.controller = engine::Humanoid::Animations();
                anim.Play("playeridle");
                // The minions' body, scaled up, with their clips: idle, run, the blow and the fall.
                auto& skin = model.AddComponent<engine::SkinnedMeshRenderer>();
                skin.sharedMesh = engine::Humanoid::DetailedMesh();
                skin.SetSharedMaterial(BossMaterial());
                Themed(model, ColoredObjectNames::Enemy);
                ContactTrigger(root, 1.4f, 1.5f);
                auto& boss = root.AddComponent<BossController>();
                boss.isBoss = true;
                boss.health = health;
                boss.anim = &anim;
                boss.skin = &skin;
                engine::GameObject& bubble = engine::CreateGameObject("HealthBubble", &root.transform());
                bubble.transform().SetLocalPosition({0, 3.6f, 0});
                boss.localHealthBubble = &CountLabel(bubble, "HealthText", {0, 0, 0}, 1.3f);
                // Hidden once its label exists. The boss keeps a pointer to the label, while the
                // switch is here on the parent object.
                bubble.SetActive(false);
            }};
}

engine::Template TowerFloor() {
    return {"TowerFloor", [](engine::GameObject& root) {
                // Floors stand flush on one another; a wider rim marks where one ends, so no
                // two faces share a plane.
                static const auto mesh = SharedMesh(engine::Primitives::Cylinder(5.5f, 2, 24));
                static const auto rim = SharedMesh(engine::Primitives::Cylinder(5.85f, 0.3f, 24));
                auto& part = root.AddComponent<TowerPart>();
                part.mesh = &Body(root, "Body", mesh, FloorMaterial(), {0, 1, 0});
                Themed(part.mesh->gameObject(), ColoredObjectNames::Tower);
                // The rim reaches 0.35 past the body. At 0.3 high and centred on 1.9 it spans 1.75
                // to 2.05, so it straddles the seam at 2 instead of ending level with it.
                auto& band = Body(root, "Rim", rim, RimMaterial(), {0, 1.9f, 0});
                Themed(band.gameObject(), ColoredObjectNames::TowerStairs);
                part.healthText = &CountLabel(root, "HealthText", {0, 1, -6.2f}, 1.2f);
                // The floor's diamonds, beside the floor so that they never cover the next floor's count.
                engine::GameObject& popup = engine::CreateGameObject("DiamondPopup", &root.transform());
                // About 6.8 from the tower's axis, so outside the rim's radius of 5.85.
                popup.transform().SetLocalPosition({4.3f, 1, -5.2f});
                part.diamondCountText = &CountLabel(popup, "DiamondText", {0.6f, 0, 0}, 1.1f);
                static const auto gemQuad = SharedMesh(engine::Primitives::Quad(1.1f, 1.1f));
                // The texture is looked up once, when the first floor is built, so "diamond" has
                // to be registered by then; later floors reuse that result.
                static const engine::MaterialPtr gem = [] {
                    auto m = engine::MakeMaterial(engine::ShaderKind::Transparent, engine::Color::White(),
                                                  "DiamondIcon");
                    m->SetTexture("_MainTex", engine::TextureRegistry::FindByName("diamond"));
                    return m;
                }();
                // Icon and number sit 0.6 to either side of the popup's origin, and both are its
                // children, so one switch covers the pair.
                Body(popup, "DiamondIcon", gemQuad, gem, {-0.6f, 0, 0});
                part.diamondCountGameObject = &popup;
                popup.SetActive(false);
            }};
}

// Both variants carry the same label and differ only in the component that moves them. The army's
// follower is added disabled.
engine::Template CountBubble(bool overArmy) {
    return {"CountBubble", [overArmy](engine::GameObject& root) {
                CountLabel(root, "Count", {0, 0, 0}, 1.6f);
                if (overArmy) {
                    // The army's bubble follows once it first shows a number.
                    root.AddComponent<FollowPlayerGroup>().SetEnabled(false);
                } else {
                    root.AddComponent<FollowGroup>();  // the builder points it at the roster
                }
            }};
}

}  // namespace templates
