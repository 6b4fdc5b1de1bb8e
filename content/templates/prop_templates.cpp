/*
 * Builds the objects that a rope or a crowd meets on a course: a pickup, a bulb, a forbidden
 * object, a switchable peg and a saw blade. Each template puts a trigger and a behaviour component
 * on the root, adds the meshes, and hands the component pointers to the parts it has to change.
 * Materials and fixed-size meshes are function-local statics, made at first use and shared by
 * later instances. Meshes that depend on an argument are built for each instance. AddCircling
 * instead adds movement to an object that already exists.
 */
#include "content/templates/prop_templates.h"

#include <algorithm>
#include <memory>

#include "content/rope_level_builder.h"
#include "content/templates/template_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "frame/game_config.h"
#include "rope/collectable.h"
#include "rope/collision_detector.h"
#include "rope/deactivator.h"
#include "rope/on_off_peg_manager.h"
#include "rope/rotate_around_point.h"
#include "rope/saw_blade.h"
#include "rope/wrappable.h"

namespace templates {

namespace {

// Authored looks, named after the theme entries that can take their place.
engine::MaterialPtr Flat(engine::Color c, const char* name,
                         engine::ShaderKind kind = engine::ShaderKind::Lit) {
    // Makes a new material on each call. The accessors below keep the result in a static, and that
    // is what lets instances share it.
    return engine::MakeMaterial(kind, c, name);
}
const engine::MaterialPtr& DiamondMaterial() {
    static engine::MaterialPtr m = Flat({0.35f, 0.9f, 1.0f, 1}, "Diamond");
    return m;
}
const engine::MaterialPtr& FlashMaterial() {
    static engine::MaterialPtr m = Flat({1, 1, 1, 1}, "Flash", engine::ShaderKind::Unlit);
    return m;
}
const engine::MaterialPtr& PegMaterial() {
    static engine::MaterialPtr m = Flat({0.3f, 0.3f, 0.35f, 1}, "Peg");
    return m;
}
const engine::MaterialPtr& PegOffMaterial() {
    static engine::MaterialPtr m =
        Flat({0.35f, 0.35f, 0.4f, 0.35f}, "PegOff", engine::ShaderKind::Transparent);
    return m;
}
const engine::MaterialPtr& MarkerMaterial() {
    static engine::MaterialPtr m = Flat({0.4f, 1.0f, 0.5f, 0.8f}, "PegMarker", engine::ShaderKind::Unlit);
    return m;
}
const engine::MaterialPtr& HarmfulMaterial() {
    static engine::MaterialPtr m = Flat({0.75f, 0.1f, 0.15f, 1}, "Harmful");
    return m;
}
const engine::MaterialPtr& HarmfulHitMaterial() {
    static engine::MaterialPtr m = Flat({1.0f, 0.45f, 0.1f, 1}, "HarmfulHit", engine::ShaderKind::Unlit);
    return m;
}
const engine::MaterialPtr& SawMaterial() {
    static engine::MaterialPtr m = Flat({0.7f, 0.72f, 0.75f, 1}, "SawBlade");
    return m;
}
const engine::MaterialPtr& BulbOnMaterial() {
    static engine::MaterialPtr m = Flat({1.0f, 0.95f, 0.5f, 1}, "BulbOn", engine::ShaderKind::Unlit);
    return m;
}
const engine::MaterialPtr& BulbOffMaterial() {
    static engine::MaterialPtr m = Flat({0.35f, 0.35f, 0.4f, 1}, "BulbOff");
    return m;
}
const engine::MaterialPtr& GlowMaterial() {
    static engine::MaterialPtr m = Flat({1.0f, 0.9f, 0.4f, 0.45f}, "BulbGlow", engine::ShaderKind::Unlit);
    return m;
}

// Takes the mesh by value and moves it, so a freshly generated one reaches shared ownership
// without its vertices being copied.
std::shared_ptr<engine::Mesh> Shared(engine::Mesh mesh) {
    return std::make_shared<engine::Mesh>(std::move(mesh));
}

// The filter shares ownership of the mesh, so one mesh can serve many objects. The renderer is
// returned for callers that store a pointer to it in their behaviour component.
engine::MeshRenderer& AddMesh(engine::GameObject& go, const std::shared_ptr<engine::Mesh>& mesh,
                              const engine::MaterialPtr& material) {
    go.AddComponent<engine::MeshFilter>().mesh = mesh;
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.SetSharedMaterial(material);
    return r;
}

}  // namespace

engine::Template Diamond() {
    return {"Diamond", [](engine::GameObject& root) {
                root.tag = GameConfig::COLLECTABLE;
                auto& trigger = root.AddComponent<engine::SphereCollider>();
                trigger.isTrigger = true;
                trigger.radius = 0.6f;
                engine::GameObject& body = engine::CreateGameObject("Body", &root.transform());
                body.transform().SetLocalScale({0.8f, 1.1f, 0.8f});
                // So few segments make the sphere a faceted gem. With the body's scale it reaches
                // 0.55 up and at most 0.4 sideways, inside the trigger's 0.6.
                static std::shared_ptr<engine::Mesh> gem = Shared(engine::Primitives::Sphere(0.5f, 4, 2));
                auto& look = AddMesh(body, gem, DiamondMaterial());
                engine::GameObject& sparkle = engine::CreateGameObject("Sparkle", &root.transform());
                auto& pickup = root.AddComponent<Collectable>();
                pickup.mesh = &look;
                pickup.blipColorMat = FlashMaterial();
                pickup.blipScaleVector = {1.6f, 1.6f, 1.6f};
                pickup.blipTime = 0.12f;
                // The burst sits on a child of its own, so it can be unparented without taking the
                // body or the trigger along.
                pickup.PS = &Burst(sparkle, {0.6f, 1, 1, 1}, 0.25f, 80, 20);
                pickup.unParentParticleSystem = true;
                // People running into it collect it as well.
                root.AddComponent<CollisionDetector>();
            }};
}

engine::Template Bulb(float height) {
    return {"Bulb", [height](engine::GameObject& root) {
                constexpr float radius = 0.6f;
                // A capsule can't be shorter than its two round ends, so small heights become a
                // ball: a height of 0 gives 1.2, while a height of 3 stays 3.
                const float length = std::max(height, 2 * radius);
                auto& trigger = root.AddComponent<engine::CapsuleCollider>();
                trigger.isTrigger = true;
                trigger.radius = radius;
                trigger.height = length;
                trigger.direction = 1;
                engine::GameObject& base = engine::CreateGameObject("Base", &root.transform());
                // The socket is 0.4 tall, so a centre 0.2 below the capsule puts its top right at
                // the lower end. For a length of 3 the centre is at -1.7 and the socket spans -1.9
                // to -1.5.
                base.transform().SetLocalPosition({0, -length * 0.5f - 0.2f, 0});
                static std::shared_ptr<engine::Mesh> socket =
                    Shared(engine::Primitives::Cylinder(0.4f, 0.4f, 12));
                auto& body = AddMesh(base, socket, BulbOffMaterial());
                engine::GameObject& glass = engine::CreateGameObject("Glass", &root.transform());
                // Not static, because the length differs between bulbs. The glass radius is 0.6 *
                // 0.75 = 0.45, so the trigger reaches 0.15 beyond the glass at the sides.
                auto& bulb =
                    AddMesh(glass, Shared(engine::Primitives::Capsule(radius * 0.75f, length, 12, 3)),
                            BulbOffMaterial());
                engine::GameObject& halo = engine::CreateGameObject("Glow", &root.transform());
                halo.transform().SetLocalPosition({0, 0, 0.8f});
                AddMesh(halo, Shared(engine::Primitives::Quad(2.2f, length + 1.0f)), GlowMaterial());
                // The halo is off and both renderers start with the off material, so a new bulb is
                // unlit. A change to the starting state has to cover all three.
                halo.SetActive(false);
                auto& w = root.AddComponent<Wrappable>();
                w.mesh = &body;
                w.bulb = &bulb;
                w.emmission = BulbOnMaterial();
                w.nonemission = BulbOffMaterial();
                w.lightSprite = &halo;
            }};
}

engine::Template ForbiddenObject() {
    return {"Forbidden", [](engine::GameObject& root) {
                root.tag = "Deactivator";
                auto& trigger = root.AddComponent<engine::SphereCollider>();
                trigger.isTrigger = true;
                trigger.radius = 0.8f;
                static std::shared_ptr<engine::Mesh> spikes = Shared(engine::Primitives::Sphere(0.8f, 6, 4));
                // The mesh is on the root here, not on a child, so scaling the root changes the
                // look and the trigger together. Both have a radius of 0.8.
                auto& look = AddMesh(root, spikes, HarmfulMaterial());
                Themed(root, ColoredObjectNames::Harmful);
                auto& d = root.AddComponent<Deactivator>();
                d.mesh = &look;
                d.regularMaterial = HarmfulMaterial();
                d.collisionMaterial = HarmfulHitMaterial();
            }};
}

engine::Template OnOffPeg(float radius, bool startsOn) {
    return {"OnOffPeg", [radius, startsOn](engine::GameObject& root) {
                // The tap target: bigger than the peg so a finger finds it, on a layer the rope
                // ignores, and kept whether the peg is on or off.
                root.tag = GameConfig::PEG;
                root.layer = rope_layers::ON_OFF_PEG;
                auto& tap = root.AddComponent<engine::SphereCollider>();
                tap.isTrigger = true;
                // The margin is fixed and not a proportion: a peg of radius 0.4 gets a tap radius
                // of 1.2.
                tap.radius = radius + 0.8f;
                auto& peg = root.AddComponent<OnOffPegManager>();
                // The flag is only handed to the manager. Both looks are built below without being
                // switched off, whichever value startsOn has.
                peg.originallyTurnOn = startsOn;

                // Depends on the radius, so it can't be static like the ring below, but the on and
                // off looks of one peg share it.
                auto cylinder = Shared(engine::Primitives::Cylinder(radius, 3, 12));
                engine::GameObject& on = engine::CreateGameObject("ActivePeg", &root.transform());
                on.tag = GameConfig::PEG;
                on.layer = rope_layers::PEG;
                // Not a trigger, unlike the tap target. It belongs to the on look, so deactivating
                // that child removes the rope's obstacle together with the picture, while the tap
                // target on the root remains.
                auto& col = on.AddComponent<engine::CapsuleCollider>();
                col.radius = radius;
                col.height = 3;
                col.direction = 2;
                engine::GameObject& onMesh = engine::CreateGameObject("PegMesh", &on.transform());
                // The cylinder mesh stands along y. This turn lays it along z, the axis the
                // collider above uses as direction 2, so what is seen and what the rope meets
                // agree.
                onMesh.transform().SetLocalEulerAngles({90, 0, 0});
                AddMesh(onMesh, cylinder, PegMaterial());
                Themed(onMesh, ColoredObjectNames::Peg);
                engine::GameObject& marker = engine::CreateGameObject("ActiveMarker", &on.transform());
                marker.transform().SetLocalPosition({0, 0, 0.3f});
                static std::shared_ptr<engine::Mesh> ring =
                    Shared(engine::Primitives::Cylinder(1, 0.05f, 24));
                marker.transform().SetLocalEulerAngles({90, 0, 0});
                // The ring has radius 1, so the scale is its final radius: a peg of 0.5 gets a
                // ring of 0.95. The y scale stays 1 to keep the thickness at 0.05.
                marker.transform().SetLocalScale({radius + 0.45f, 1, radius + 0.45f});
                AddMesh(marker, ring, MarkerMaterial());

                engine::GameObject& off = engine::CreateGameObject("InactivePeg", &root.transform());
                engine::GameObject& offMesh = engine::CreateGameObject("PegMesh", &off.transform());
                offMesh.transform().SetLocalEulerAngles({90, 0, 0});
                AddMesh(offMesh, cylinder, PegOffMaterial());

                peg.activePeg = &on;
                peg.inactivePeg = &off;
            }};
}

engine::Template SawBlade() {
    return {
        "SawBlade", [](engine::GameObject& root) {
            auto& trigger = root.AddComponent<engine::SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = 0.9f;
            // The leading :: is needed, because inside this namespace the plain name finds this
            // template function and not the component class.
            root.AddComponent<::SawBlade>();
            // The turning and the tilt are on separate objects: Spin rotates about z, and Disc
            // below it holds the fixed 90 degrees that make the cylinder face along z.
            engine::GameObject& spin = engine::CreateGameObject("Spin", &root.transform());
            engine::GameObject& disc = engine::CreateGameObject("Disc", &spin.transform());
            disc.transform().SetLocalEulerAngles({90, 0, 0});
            static std::shared_ptr<engine::Mesh> blade =
                Shared(engine::Primitives::Cylinder(0.75f, 0.12f, 20));
            AddMesh(disc, blade, SawMaterial());
            static std::shared_ptr<engine::Mesh> tooth = Shared(engine::Primitives::Box({0.3f, 0.3f, 0.1f}));
            for (int i = 0; i < 8; ++i) {
                engine::GameObject& t = engine::CreateGameObject("Tooth", &spin.transform());
                // Eight teeth, 45 degrees apart, on a circle of 0.8. Tooth 0 is at (0.8, 0) and
                // tooth 2 at (0, 0.8). The extra 45 degrees in the rotation below turn a corner of
                // each square outwards, reaching about 1.01 from the centre.
                const float a = glm::radians(45.0f * static_cast<float>(i));
                t.transform().SetLocalPosition({0.8f * std::cos(a), 0.8f * std::sin(a), 0});
                t.transform().SetLocalEulerAngles({0, 0, 45.0f * static_cast<float>(i) + 45});
                AddMesh(t, tooth, HarmfulMaterial());
            }
            // One full turn takes 0.8 seconds and repeats without end. Linear easing avoids a
            // slowdown at the end of each turn, and incremental loops go on from the angle
            // reached.
            engine::Tweens::LocalRotateEuler(spin.transform(), {0, 0, -360}, 0.8f)
                ->SetEase(engine::Ease::Linear)
                ->SetLoops(-1, engine::LoopType::Incremental);
        }};
}

// The radius and speed are passed on unchanged, sign included.
void AddCircling(engine::GameObject& prop, float radius, float degreesPerSecond) {
    auto& c = prop.AddComponent<RotateAroundPoint>();
    c.radius = radius;
    c.rotSpeed = degreesPerSecond;
}

}  // namespace templates
