/*
 * Builds the pieces the crowd meets on its way: the group itself, the ledge of waiting people, the
 * gates and the single pickup. Each factory returns a template whose lambda captures its arguments
 * by value and later fills an empty root, creating children first and then storing their addresses
 * in the controlling component. AddGateMover is different: it works on a gate that already exists
 * and already has its parent. Gate shapes and materials are static and shared between instances,
 * so editing one at run time alters every object that uses it.
 */
#include "content/templates/crowd_templates.h"

#include "content/item_type_file.h"
#include "content/templates/template_parts.h"

#include <memory>
#include <string>

#include "crowd/adder.h"
#include "crowd/divider.h"
#include "crowd/effector_mesh.h"
#include "crowd/effector_mover.h"
#include "crowd/group_manager.h"
#include "crowd/multiplier.h"
#include "crowd/path_follower.h"
#include "crowd/people_on_platform_manager.h"
#include "crowd/person_platform_manager.h"
#include "crowd/single_person_adder.h"
#include "crowd/subtractor.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "meta/material_shop_option_setter.h"
#include "render/colored_object.h"
#include "render/repeating_react.h"

namespace templates {

namespace {

// Makes a new material on each call, so the functions below call it only to initialise a static;
// calling it per object would give up the sharing.
engine::MaterialPtr Flat(engine::Color c, const char* name) {
    return engine::MakeMaterial(engine::ShaderKind::Lit, c, name);
}

// Besides the adder and multiplier gates, the single pickup uses this as its collision material,
// so a change of colour here reaches both.
const engine::MaterialPtr& GoodMaterial() {
    static engine::MaterialPtr m = Flat({0.2f, 0.55f, 1.0f, 0.85f}, "GoodGate");
    return m;
}
const engine::MaterialPtr& BadMaterial() {
    static engine::MaterialPtr m = Flat({1.0f, 0.25f, 0.2f, 0.85f}, "BadGate");
    return m;
}
// Used in two places: as the inactive colour of good gates and as the material of the ledge's
// pedestal.
const engine::MaterialPtr& InactiveMaterial() {
    static engine::MaterialPtr m = Flat({0.6f, 0.6f, 0.6f, 0.85f}, "InactiveGate");
    return m;
}
const engine::MaterialPtr& ProxyMaterial() {
    static engine::MaterialPtr m = Flat({0.2f, 0.45f, 1.0f, 1.0f}, "Proxy");
    return m;
}

// One mesh per shape, shared by every gate.
std::shared_ptr<engine::Mesh> ShapeMesh(EffectorShape s) {
    // The entries must stand in the order of EffectorShape's values, since the enum value is the
    // index. The array is sized by COUNT, so a shape added to the enum without an entry here would
    // get a null mesh. All the meshes are built on the first call.
    static std::shared_ptr<engine::Mesh> meshes[effector_shapes::COUNT] = {
        std::make_shared<engine::Mesh>(engine::Primitives::RoundedBox({3, 3, 0.6f}, 0.3f)),
        std::make_shared<engine::Mesh>(engine::Primitives::Sphere(1.6f)),
        std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(1.8f, 0.3f, 24)),
        std::make_shared<engine::Mesh>(engine::Primitives::Box({4, 3.5f, 0.3f})),
        std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(0.6f, 4, 16)),
        std::make_shared<engine::Mesh>(engine::Primitives::Box({3, 3, 3})),
    };
    const int i = static_cast<int>(s);
    // A value outside the enum falls back to entry 1, the sphere, instead of reading past the
    // array: -1 gives 1, and so does COUNT itself.
    return meshes[i >= 0 && i < effector_shapes::COUNT ? i : 1];
}

// The switch has no default, so compilers that check enum switches can warn when a new kind is
// missing. The return after it catches values outside the enum and agrees with AddGateComponent,
// which falls back to an Adder.
ColoredObjectNames ThemeKind(GateKind kind) {
    switch (kind) {
        case GateKind::Adder:
            return ColoredObjectNames::Addition;
        case GateKind::Multiplier:
            return ColoredObjectNames::Multiplication;
        case GateKind::Divider:
            return ColoredObjectNames::Division;
        case GateKind::Subtractor:
            return ColoredObjectNames::Subtraction;
    }
    return ColoredObjectNames::Addition;
}

// Returns the base type, so Gate can fill in the shared Effector fields without knowing which
// operation it got.
Effector& AddGateComponent(engine::GameObject& root, GateKind kind) {
    switch (kind) {
        case GateKind::Adder:
            return root.AddComponent<Adder>();
        case GateKind::Multiplier:
            return root.AddComponent<Multiplier>();
        case GateKind::Divider:
            return root.AddComponent<Divider>();
        case GateKind::Subtractor:
            return root.AddComponent<Subtractor>();
    }
    return root.AddComponent<Adder>();
}

}  // namespace

// The spawn point and the detector are separate children with a PathFollower each, so each can
// have its own place on the path. The root has neither a tag nor a collider from here; contact is
// made through the detector.
engine::Template Group() {
    return {"Group", [](engine::GameObject& root) {
                auto& group = root.AddComponent<GroupManager>();
                engine::GameObject& spawn = engine::CreateGameObject("SpawnPoint", &root.transform());
                group.spawnPoint = &spawn.AddComponent<PathFollower>();
                engine::GameObject& detector = engine::CreateGameObject("Detector", &root.transform());
                // The tag goes on the object that holds the collider, because that is the object a
                // contact reports.
                detector.tag = GameConfig::GROUPTAG;
                auto& trigger = detector.AddComponent<engine::SphereCollider>();
                trigger.isTrigger = true;
                trigger.radius = 0.4f;
                group.detector = &detector.AddComponent<PathFollower>();
            }};
}

// One waiting person. Ledge both stores this template in its manager and instantiates it for the
// people it starts with.
engine::Template LedgeProxy() {
    return {"ProxyPlayer", [](engine::GameObject& root) {
                root.tag = "ProxyPlayer";
                auto& anim = root.AddComponent<engine::Animator>();
                anim.controller = engine::Humanoid::Animations();
                auto& body = root.AddComponent<engine::SkinnedMeshRenderer>();
                body.sharedMesh = engine::Humanoid::DetailedMesh();
                body.SetSharedMaterial(ProxyMaterial());
                Themed(root, ColoredObjectNames::Person);
                // The people waiting for the rope wear the skin they will slide in.
                auto& skin = root.AddComponent<MaterialShopOptionSetter>();
                skin.itemsScriptableObject = GameItemType(PEOPLE_ITEM_TYPE);
                // The skin setter and the renderer share this object, so a chosen skin is applied
                // to the same mesh that was given the default material above.
                skin.mesh = &body;
                root.AddComponent<PersonPlatformManager>().anim = &anim;
            }};
}

// The starting crowd is created as part of the template, so a ledge is fully stacked as soon as
// its lambda has run.
engine::Template Ledge(int count) {
    return {"Ledge", [count](engine::GameObject& root) {
                auto& ledge = root.AddComponent<PeopleOnPlatformManager>();
                ledge.proxyPrefab = LedgeProxy();
                // Jumps start slow and speed up to the shortest duration over the first ten.
                ledge.speedCurve = engine::AnimationCurve::Linear(0, 0.2f, 1, 0.06f);
                // Equal to the end value of the curve above, so the limit and the curve agree. The
                // curve runs in a straight line from 0.2 to 0.06, which gives 0.13 halfway.
                ledge.minMoveTime = 0.06f;

                // People stand on one another's heads, on a pedestal by the start pole.
                ledge.yInterval = 1.05f;
                // The pedestal is 1 high and lowered by 0.5, which puts its top at y = 0, where
                // the lowest person stands.
                engine::GameObject& floor = engine::CreateGameObject("LedgeFloor", &root.transform());
                // Built anew for each ledge, unlike the gate shapes, so this mesh is not shared
                // between ledges.
                floor.AddComponent<engine::MeshFilter>().mesh =
                    std::make_shared<engine::Mesh>(engine::Primitives::RoundedBox({2.6f, 1, 2.6f}, 0.15f));
                floor.AddComponent<engine::MeshRenderer>().SetSharedMaterial(InactiveMaterial());
                floor.transform().SetLocalPosition({0, -0.5f, 0});
                Themed(floor, ColoredObjectNames::TowerStairs);

                // Left at the root's origin, which is also where the first proxy is placed.
                engine::GameObject& start = engine::CreateGameObject("StackBottom", &root.transform());
                ledge.startTransform = &start.transform();
                engine::GameObject& jump = engine::CreateGameObject("JumpPosition", &root.transform());
                jump.tag = "JumpPosition";
                // The pedestal's half width is 1.3, so 1.5 lies just beyond its edge.
                jump.transform().SetLocalPosition({1.5f, 0, 0});

                ledge.peopleOnLedgeDisplay = &CountLabel(root, "PeopleOnLedge", {0, -0.5f, -1.6f}, 1.0f);
                // Needs proxyPrefab and yInterval set above. A count of 3 puts people at heights
                // 0, 1.05 and 2.1; zero or a negative count leaves the ledge empty.
                for (int i = 0; i < count; ++i) {
                    engine::GameObject& proxy = engine::Instantiate(ledge.proxyPrefab, &root.transform());
                    proxy.transform().SetLocalPosition({0, static_cast<float>(i) * ledge.yInterval, 0});
                }
            }};
}

engine::Template Gate(GateKind kind, int value, EffectorShape shape) {
    return {"Gate", [kind, value, shape](engine::GameObject& root) {
                // This one flag decides the tag, the body material and whether an inactive colour
                // is set, so the three can't disagree.
                const bool good = kind == GateKind::Adder || kind == GateKind::Multiplier;
                root.tag = good ? GameConfig::GOODEFFECTOR : GameConfig::BADEFFECTOR;
                auto& trigger = root.AddComponent<engine::BoxCollider>();
                trigger.isTrigger = true;
                // The trigger has a fixed size on the root, so contact doesn't depend on the shape
                // chosen, nor on the swelling of the Shapes child.
                trigger.size = {4, 4, 2};

                engine::GameObject& shapes = engine::CreateGameObject("Shapes", &root.transform());
                auto& parent = shapes.AddComponent<EffectorMeshParent>();
                // The gate swells for a moment as each group goes through.
                auto& blip = shapes.AddComponent<RepeatingReact>();
                blip.blipScaleVector = {1.2f, 1.2f, 1.2f};
                blip.blipTime = 0.08f;
                blip.scaleEase = engine::Ease::OutQuad;
                // Every shape is built for every gate, and none is hidden here; the wanted one is
                // only recorded in effectorShape further down.
                for (int i = 0; i < effector_shapes::COUNT; ++i) {
                    const auto s = static_cast<EffectorShape>(i);
                    engine::GameObject& go =
                        engine::CreateGameObject(effector_shapes::Name(s), &shapes.transform());
                    auto& em = go.AddComponent<EffectorMesh>();
                    em.shape = s;
                    // The mesh gets an object of its own beneath the shape, apart from the number,
                    // so that meshObject can be switched or changed without touching the label.
                    engine::GameObject& body = engine::CreateGameObject("Body", &go.transform());
                    body.AddComponent<engine::MeshFilter>().mesh = ShapeMesh(s);
                    body.AddComponent<engine::MeshRenderer>().SetSharedMaterial(good ? GoodMaterial()
                                                                                     : BadMaterial());
                    em.meshObject = &body;
                    // Placed in front of the shape: the sphere, for one, has a radius of 1.6. The
                    // label is a child of the shape, so it swells with it.
                    em.valueText = &Label(go, "Value", {0, 0, -1.7f}, 1.3f);
                    // Filled in loop order, so an entry's index equals its shape's enum value.
                    parent.effectorMeshes.push_back(&em);
                }

                Effector& gate = AddGateComponent(root, kind);
                gate.effectValue = value;
                gate.effectorShape = shape;
                gate.coloredObjectName = ThemeKind(kind);
                // Bad gates keep the field's default, so code that reads inactiveColor can't count
                // on a material being there.
                if (good) gate.inactiveColor = InactiveMaterial();
                // Attached to the root and not to Shapes, so the popup text keeps its size during
                // the blip.
                engine::TextMesh& popup = Label(root, "PopUp", {0, 2.6f, -1.0f}, 1.0f);
                gate.text = &popup;
            }};
}

engine::Template SinglePersonPickup() {
    return {"SinglePerson", [](engine::GameObject& root) {
                // A gate for the rope: it lights under the rope and counts in the crowd preview.
                // ("Collectable" is the diamonds' tag.)
                root.tag = GameConfig::GOODEFFECTOR;
                auto& trigger = root.AddComponent<engine::SphereCollider>();
                trigger.isTrigger = true;
                trigger.radius = 0.8f;
                // A wrapper around the body. The pickup's mesh field points here, so hiding it
                // takes the whole figure away while the root, with its trigger and script, stays
                // active.
                engine::GameObject& waiting = engine::CreateGameObject("Waiting", &root.transform());
                engine::GameObject& body = engine::CreateGameObject("Body", &waiting.transform());
                body.AddComponent<engine::Animator>().controller = engine::Humanoid::Animations();
                auto& skin = body.AddComponent<engine::SkinnedMeshRenderer>();
                skin.sharedMesh = engine::Humanoid::DetailedMesh();
                skin.SetSharedMaterial(ProxyMaterial());
                Themed(body, ColoredObjectNames::Person);
                auto& skinSetter = body.AddComponent<MaterialShopOptionSetter>();
                skinSetter.itemsScriptableObject = GameItemType(PEOPLE_ITEM_TYPE);
                skinSetter.mesh = &skin;
                auto& pickup = root.AddComponent<SinglePersonAdder>();
                // A lookup on the body, so it has to come after the Themed call that prepares that
                // object for colouring.
                pickup.coloredObject = body.GetComponent<ColoredObject>();
                pickup.materialShopOptionSetter = &skinSetter;
                pickup.mesh = &waiting;
                pickup.skinMeshRenderer = &skin;
                // The same blue as the good gates, in keeping with the tag.
                pickup.collisionMaterial = GoodMaterial();
            }};
}

// Call this after the gate has been given its parent, because the end points are created under
// whatever parent it has at that moment. They are siblings of the gate and not children, since
// children would move along with it and the ends would never stay put. The mover keeps raw
// pointers to them, so they must last as long as it runs. Each call adds another mover with its
// own markers.
void AddGateMover(engine::GameObject& gate, const engine::Vector3& from, const engine::Vector3& to,
                  float moveTime, bool showLine) {
    engine::Transform* parent = gate.transform().GetParent();
    engine::GameObject& a = engine::CreateGameObject("MoverStart", parent);
    // World coordinates, unlike the local positions used in the templates, so from and to hold
    // wherever the parent stands.
    a.transform().SetPosition(from);
    engine::GameObject& b = engine::CreateGameObject("MoverEnd", parent);
    b.transform().SetPosition(to);
    auto& mover = gate.AddComponent<EffectorMover>();
    mover.startPoint = &a.transform();
    mover.endPoint = &b.transform();
    mover.moveTime = moveTime;
    mover.isMoving = true;
    mover.showLineRender = showLine;
    // Without a line, mover.line keeps its default, so showLineRender and the pointer have to be
    // changed together.
    if (showLine) {
        engine::GameObject& lineObject = engine::CreateGameObject("MoverLine", parent);
        mover.line = &lineObject.AddComponent<engine::LineRenderer>();
        mover.line->SetWidth(0.15f);
    }
}

}  // namespace templates
