/*
 * Builds the armed objects of the shooting stages and the steered point an army follows. AddGun
 * hangs a switched-off bullet beneath the object it is given and returns the shooter, so that a
 * caller can wire it into its own component. Giant does this with an object under its figure, then
 * connects figure, gun and timer to PersonGiant. Building a gun only assigns the bullet layer's
 * number; the collision rules of that layer come from Register.
 */
#include "content/templates/marchfire_templates.h"

#include <memory>

#include "battle/bullet.h"
#include "battle/bullet_shooter.h"
#include "battle/move_with_joystick.h"
#include "battle/person_giant.h"
#include "content/rope_level_builder.h"
#include "content/templates/template_parts.h"
#include "crowd/crowd_layers.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "frame/interval_timer.h"

namespace marchfire_layers {

void Register() {
    engine::LayerMask::SetLayerName(BULLET, "Bullet");
    // BULLET is in its own list, which is what stops bullets from meeting each other. A new layer
    // that bullets should pass through has to be added here, as unlisted ones are left as they
    // are.
    for (int other : {BULLET, crowd_layers::PERSON, crowd_layers::GROUND, crowd_layers::BOT,
                      rope_layers::ROPE_IGNORE, rope_layers::PEG, rope_layers::ON_OFF_PEG})
        engine::Physics::IgnoreLayerCollision(BULLET, other);
}

}  // namespace marchfire_layers

namespace templates {

namespace {

const engine::MaterialPtr& BulletMaterial() {
    static engine::MaterialPtr m =
        engine::MakeMaterial(engine::ShaderKind::Unlit, {1.0f, 0.85f, 0.3f, 1}, "Bullet");
    return m;
}

const engine::MaterialPtr& GiantMaterial() {
    static engine::MaterialPtr m =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.2f, 0.45f, 1.0f, 1.0f}, "Giant");
    return m;
}

}  // namespace

BulletShooter& AddGun(engine::GameObject& gun, float size) {
    gun.AddComponent<IntervalTimer>();
    auto& shooter = gun.AddComponent<BulletShooter>();

    // Built asleep: a gun's bullet wakes when a stage readies the gun.
    engine::GameObject& bulletObject = engine::CreateGameObject("Bullet", &gun.transform());
    bulletObject.tag = Bullet::TAG;
    bulletObject.layer = marchfire_layers::BULLET;
    auto& reach = bulletObject.AddComponent<engine::SphereCollider>();
    reach.isTrigger = true;
    // Half of size matches the drawn ball: for a size of 0.6 the reach is 0.3, and the ball mesh
    // of radius 0.5 scaled by 0.6 is 0.3 as well.
    reach.radius = size * 0.5f;
    reach.SetEnabled(false);
    auto& trail = bulletObject.AddComponent<engine::TrailRenderer>();
    trail.time = 0.15f;
    trail.startWidth = size * 0.8f;
    trail.startColor = {1.0f, 0.9f, 0.5f, 0.9f};
    trail.endColor = {1.0f, 0.6f, 0.2f, 0};
    trail.emitting = false;
    trail.SetSharedMaterial(BulletMaterial());
    // One ball of diameter 1 serves all guns. The size is applied as scale on the child that draws
    // it, so the bullet object's own scale, with its collider and trail, is left alone.
    static const auto ball = std::make_shared<engine::Mesh>(engine::Primitives::Sphere(0.5f, 12, 8));
    engine::GameObject& body = engine::CreateGameObject("BulletMesh", &bulletObject.transform());
    body.transform().SetLocalScale({size, size, size});
    body.AddComponent<engine::MeshFilter>().mesh = ball;
    body.AddComponent<engine::MeshRenderer>().SetSharedMaterial(BulletMaterial());
    body.SetActive(false);

    auto& bullet = bulletObject.AddComponent<Bullet>();
    bullet.mesh = &body;
    bullet.trail = &trail;
    bullet.hitCollider = &reach;
    bullet.SetEnabled(false);
    // Waking this object is not enough to fire: the ball, the collider, the trail's emission and
    // the Bullet component are each switched off separately above.
    bulletObject.SetActive(false);
    shooter.bullet = &bullet;
    return shooter;
}

engine::Template Giant(int numberOfPeople) {
    return {"Giant", [numberOfPeople](engine::GameObject& root) {
                auto& body = root.AddComponent<engine::Rigidbody>();
                // Kinematic and without gravity, so the physics simulation neither pushes nor
                // drops the giant.
                body.isKinematic = true;
                body.useGravity = false;
                auto& timer = root.AddComponent<IntervalTimer>();

                engine::GameObject& figure = engine::CreateGameObject("GiantMesh", &root.transform());
                static const auto mesh = std::make_shared<engine::Mesh>(*engine::Humanoid::LowPolyMesh());
                figure.AddComponent<engine::MeshFilter>().mesh = mesh;
                figure.AddComponent<engine::MeshRenderer>().SetSharedMaterial(GiantMaterial());
                Themed(figure, ColoredObjectNames::Person);

                // The gun at the figure's hands: it grows with the figure.
                engine::GameObject& hands = engine::CreateGameObject("GiantGun", &figure.transform());
                hands.transform().SetLocalPosition({0, 1.1f, 0.3f});
                BulletShooter& gun = AddGun(hands, 0.6f);

                auto& giant = root.AddComponent<PersonGiant>();
                giant.shootTimer = &timer;
                giant.bulletShooter = &gun;
                giant.personMeshGameObject = &figure;
                giant.numberOfPeople = numberOfPeople;
                // Has to come after the assignments above: until then the new component has
                // neither the figure nor this giant's number of people.
                giant.UpdatePersonScale();
            }};
}

engine::Template ArmyMover(engine::Vector2 boundsMin, engine::Vector2 boundsMax) {
    // The bounds are captured by value, so the template can be instantiated long after this call
    // has returned.
    return {"ArmyMover", [boundsMin, boundsMax](engine::GameObject& root) {
                auto& body = root.AddComponent<engine::Rigidbody>();
                body.isKinematic = true;
                body.useGravity = false;
                auto& mover = root.AddComponent<MoveWithJoystick>();
                mover.bounded = true;
                mover.boundsMin = boundsMin;
                mover.boundsMax = boundsMax;
            }};
}

}  // namespace templates
