#include "content/templates/person_template.h"

#include "content/templates/marchfire_templates.h"
#include "content/templates/template_parts.h"

#include <memory>

#include "battle/person_tower_follower.h"
#include "crowd/crowd_layers.h"
#include "crowd/person_controller.h"
#include "crowd/person_mesh_manager.h"
#include "crowd/person_path_follower.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "frame/game_config.h"

namespace templates {

namespace {
// Every person draws the same low-poly mesh and starts with the same material.
std::shared_ptr<engine::Mesh> SharedPersonMesh() {
    static std::shared_ptr<engine::Mesh> mesh =
        std::make_shared<engine::Mesh>(*engine::Humanoid::LowPolyMesh());
    return mesh;
}

engine::MaterialPtr SharedPersonMaterial() {
    static engine::MaterialPtr material =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.2f, 0.45f, 1.0f, 1.0f}, "Person");
    return material;
}
}  // namespace

engine::Template Person() {
    return {"Person", [](engine::GameObject& root) {
                root.tag = GameConfig::PERSONTAG;
                root.layer = crowd_layers::PERSON;

                auto& col = root.AddComponent<engine::CapsuleCollider>();
                col.isTrigger = true;
                col.radius = 0.25f;
                col.height = 1.2f;
                col.center = {0, 0.6f, 0};
                // Switched on when the person joins a group; parked people would all overlap.
                col.SetEnabled(false);

                // The hands: the person hangs this far below the rope.
                engine::GameObject& hands = engine::CreateGameObject("AttachPoint", &root.transform());
                hands.transform().SetLocalPosition({0, 1.1f, 0});
                // The gun the shooting stage fires is in the hands.
                BulletShooter& gun = AddGun(hands, 0.25f);

                // The plain mesh, cheap enough for a crowd of 2000; switched off once
                // the crowd is drawn by instancing.
                engine::GameObject& meshObject = engine::CreateGameObject("Mesh", &root.transform());
                meshObject.AddComponent<engine::MeshFilter>().mesh = SharedPersonMesh();
                auto& plain = meshObject.AddComponent<engine::MeshRenderer>();
                plain.SetSharedMaterial(SharedPersonMaterial());

                // The rigged model, shown only when the level asks for rigged people.
                engine::GameObject& rigged = engine::CreateGameObject("Rigged", &meshObject.transform());
                auto& animator = rigged.AddComponent<engine::Animator>();
                animator.controller = engine::Humanoid::Animations();
                animator.SetEnabled(false);
                auto& skinned = rigged.AddComponent<engine::SkinnedMeshRenderer>();
                skinned.sharedMesh = engine::Humanoid::DetailedMesh();
                skinned.SetSharedMaterial(SharedPersonMaterial());
                skinned.SetEnabled(false);

                engine::GameObject& vfxObject = engine::CreateGameObject("DeathEffect", &root.transform());
                vfxObject.transform().SetLocalPosition({0, 0.6f, 0});
                auto& vfx = vfxObject.AddComponent<engine::ParticleSystem>();
                vfx.playOnAwake = false;
                vfx.looping = false;
                vfx.duration = 0.3f;
                vfx.coneAngle = 180;
                vfx.rateOverTime = 60;
                vfx.maxParticles = 20;

                static const engine::MaterialPtr splatMaterial =
                    engine::MakeMaterial(engine::ShaderKind::Lit, {0.1f, 0.28f, 0.8f, 1}, "PersonSplat");
                Splatter& splat = SplatChild(root, splatMaterial);

                auto& meshManager = root.AddComponent<PersonMeshManager>();
                meshManager.meshTransform = &meshObject.transform();
                meshManager.mesh = &plain;

                auto& follower = root.AddComponent<PersonPathFollower>();
                follower.attachedPoint = &hands.transform();
                follower.collider = &col;
                follower.personMeshManager = &meshManager;

                auto& controller = root.AddComponent<PersonController>();
                controller.vfx = &vfx;
                controller.splatter = &splat;
                controller.ppf = &follower;
                controller.animatedMeshes.push_back({&animator, &skinned});
                controller.bulletShooter = &gun;
                follower.personController = &controller;

                // The climb up the tower: made with the person, so that joining the
                // tower in the middle of a crowd's arrival makes nothing.
                root.AddComponent<PersonTowerFollower>();
            }};
}

}  // namespace templates
