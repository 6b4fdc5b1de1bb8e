#include "content/rope_level_builder.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/item_type_file.h"
#include "content/battle_level_builder.h"
#include "content/level_file.h"
#include "content/templates/crowd_templates.h"
#include "content/templates/prop_templates.h"
#include "content/templates/template_parts.h"
#include "content/tutorial_builder.h"
#include "crowd/crowd_layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/graphics/texture_registry.h"
#include "engine/graphics/tube_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_blueprint.h"
#include "engine/rope/rope_solver.h"
#include "frame/game_state_manager.h"
#include "frame/interval_timer.h"
#include "meta/material_shop_option_setter.h"
#include "render/slide_camera.h"
#include "rope/event_caller.h"
#include "rope/event_react.h"
#include "rope/my_input_manager.h"
#include "rope/object_to_mouse_position.h"
#include "rope/people_number_display_when_drawing.h"
#include "rope/player_manager.h"
#include "rope/pole_crosshair.h"
#include "rope/react_to_rope_controller.h"
#include "rope/rope_end.h"
#include "rope/rope_manager.h"
#include "rope/rope_material_setter.h"
#include "rope/rope_points.h"
#include "rope/rope_tenser.h"
#include "rope/rope_tube.h"

namespace {

constexpr size_t MAX_PEGS = 50;
// More on/off pegs than a screen holds is a broken file, not a level.
constexpr size_t MAX_ON_OFF_PEGS = 20;
// How much longer the boost's rope is than the level's own.
constexpr float LONGER_ROPE = 1.3f;

engine::Vector3 ReadPoint(LevelFieldReader& r, const nlohmann::json& obj, const std::string& path,
                          const char* key, engine::Vector3 fallback, bool required) {
    return r.Vec3(obj, path, key, fallback, required);
}

// A flat picture facing the rope camera: a generated sprite on a blended quad.
void AddSprite(engine::GameObject& go, float width, float height, const char* sprite,
               const engine::Color& tint) {
    go.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Quad(width, height));
    auto material = engine::MakeMaterial(engine::ShaderKind::Transparent, tint, sprite);
    material->SetTexture("_MainTex", engine::TextureRegistry::FindByName(sprite));
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(material);
}

// A round knob that finishes a post's top.
void AddCap(engine::Scene& scene, engine::Transform& parent, engine::Vector3 at) {
    engine::GameObject& cap = scene.CreateObject("PostCap", &parent);
    cap.transform().SetPosition(at);
    static const auto knob = std::make_shared<engine::Mesh>(engine::Primitives::Cylinder(0.45f, 0.3f, 12));
    cap.AddComponent<engine::MeshFilter>().mesh = knob;
    cap.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.45f, 0.3f, 0.2f, 1}, "Pole"));
    templates::Themed(cap, ColoredObjectNames::EndPoint);
}

void AddMesh(engine::GameObject& go, engine::Mesh mesh, const engine::Color& color, const char* name) {
    go.AddComponent<engine::MeshFilter>().mesh = std::make_shared<engine::Mesh>(std::move(mesh));
    go.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, color, name));
}

engine::GameObject& MakeRope(engine::Scene& scene, engine::Transform& parent, const char* name,
                             float restLength, int particles, const engine::MaterialPtr& inactive,
                             const engine::MaterialPtr& standby, float startPoleX) {
    engine::GameObject& go = scene.CreateObject(name, &parent);
    go.SetActive(false);  // the rope manager activates the live one
    auto& rope = go.AddComponent<engine::Rope>();
    const float spacing = restLength / static_cast<float>(particles - 1);
    rope.SetBlueprint(engine::RopeBlueprint::Make(particles, spacing, 0.15f, 0.1f));
    // Slack rope bunches up and is taken in along its whole length, so it stays taut between
    // its supports; it never stretches.
    rope.maxCompression = 0.7f;
    rope.gatherSlack = true;
    rope.gatherCompliance = 3e-4f;
    rope.stretchCompliance = 0;
    rope.AddAttachment(1, nullptr);  // the rope end
    rope.AddAttachment(0, nullptr);  // the reel
    auto& tube = go.AddComponent<engine::TubeRenderer>();
    tube.radius = 0.15f;
    tube.SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{1, 0.85f, 0.3f, 1}, "Rope"));
    go.AddComponent<RopeTube>().hideBehindX = startPoleX;
    templates::Themed(go, ColoredObjectNames::Rope);
    auto& skin = go.AddComponent<MaterialShopOptionSetter>();
    skin.itemsScriptableObject = GameItemType(ROPE_ITEM_TYPE);
    skin.mesh = &tube;
    skin.changeTiling = true;
    auto& look = go.AddComponent<RopeMaterialSetter>();
    look.inActiveMaterial = inactive;
    look.standByColor = standby;
    go.AddComponent<RopePoints>();
    return go;
}

}  // namespace

engine::Vector3 ReadWorldPoint(LevelFieldReader& r, const nlohmann::json& obj, const std::string& path,
                               const char* key, engine::Vector3 fallback, bool required) {
    return ReadPoint(r, obj, path, key, fallback, required);
}

RopeLevelFields ReadRopeLevel(LevelFieldReader& r) {
    RopeLevelFields layout;
    const nlohmann::json* rope = r.Object(r.Root(), "", "rope", false);
    if (!rope) return layout;
    const std::string p = "rope";
    if (const nlohmann::json* cam = r.Object(*rope, p, "camera", false)) {
        layout.cameraPosition = ReadPoint(r, *cam, "rope.camera", "position", layout.cameraPosition, false);
        layout.cameraFieldOfView = r.Float(*cam, "rope.camera", "fieldOfView", 60, 10, 120);
    }
    layout.startPole = ReadPoint(r, *rope, p, "startPole", layout.startPole, true);
    layout.pole = ReadPoint(r, *rope, p, "pole", layout.pole, true);
    layout.tenser = ReadPoint(r, *rope, p, "tenser", layout.tenser, true);
    layout.tenserStop = ReadPoint(r, *rope, p, "tenserStop", layout.tenserStop, true);
    layout.ropeEnd = ReadPoint(r, *rope, p, "ropeEnd", layout.ropeEnd, true);
    layout.hand = ReadPoint(r, *rope, p, "hand", layout.pole + engine::Vector3(0, 2.5f, 0), false);
    layout.ropeLength = r.Float(*rope, p, "ropeLength", layout.ropeLength, 1, 2000);
    layout.particles = r.Int(*rope, p, "particles", layout.particles, 3, 2000);
    // A wider peg swallows the course: the rope could not be laid between the pegs.
    layout.pegRadius = r.Float(*rope, p, "pegRadius", layout.pegRadius, 0.05f, 3);
    if (const nlohmann::json* pegs = r.Array(*rope, p, "pegs", false, MAX_PEGS)) {
        for (size_t i = 0; i < pegs->size(); ++i) {
            nlohmann::json holder = {{"position", (*pegs)[i]}};
            layout.pegs.push_back(
                ReadPoint(r, holder, "rope.pegs[" + std::to_string(i) + "]", "position", {0, 0, 0}, true));
        }
    }
    if (const nlohmann::json* pegs = r.Array(*rope, p, "onOffPegs", false)) {
        if (pegs->size() > MAX_ON_OFF_PEGS) {
            r.Fail("rope.onOffPegs", "has " + std::to_string(pegs->size()) + " entries; at most " +
                                         std::to_string(MAX_ON_OFF_PEGS) + " are allowed");
        } else {
            for (size_t i = 0; i < pegs->size(); ++i) {
                const std::string at = "rope.onOffPegs[" + std::to_string(i) + "]";
                const nlohmann::json& peg = (*pegs)[i];
                if (!peg.is_object()) {
                    r.Fail(at, "must be an object");
                    continue;
                }
                OnOffPegField f;
                f.position = ReadPoint(r, peg, at, "position", {0, 0, 0}, true);
                f.on = r.Bool(peg, at, "on", false);
                layout.onOffPegs.push_back(f);
            }
        }
    }
    // The reel gives rope by moving toward the start pole, so its stop must lie between them.
    if (!(layout.tenser.x < layout.tenserStop.x && layout.tenserStop.x < layout.startPole.x))
        r.Fail("rope.tenserStop", "must lie between the tenser and the start pole along x");
    if (!(layout.startPole.x < layout.pole.x)) r.Fail("rope.pole", "must lie to the right of the start pole");
    return layout;
}

void BuildRopeLevelObjects(engine::Scene& scene, const LevelData& level) {
    LevelFieldReader reader("levels/" + level.name + ".json", level.raw);
    const RopeLevelFields layout = ReadRopeLevel(reader);
    if (!level.raw.contains("rope")) return;  // a level without a rope course (frame tests)
    // Loading checks these fields; a caller that skipped the check gets no half-built course.
    if (!reader.Ok()) {
        for (const std::string& e : reader.Errors())
            engine::Log::Error(e);
        return;
    }

    engine::LayerMask::SetLayerName(rope_layers::ROPE_IGNORE, "RopeIgnore");
    engine::LayerMask::SetLayerName(rope_layers::PEG, "Peg");
    engine::LayerMask::SetLayerName(rope_layers::ON_OFF_PEG, "OnOffPeg");

    // Camera: straight at the rope plane, so a pointer's world point at the plane's depth is
    // where the finger is.
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().SetPosition(layout.cameraPosition);
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = layout.cameraFieldOfView;
    camera.backgroundColor = engine::Color{0.55f, 0.78f, 0.95f, 1};
    cameraObject.AddComponent<engine::AudioListener>();  // the ears of sounds placed in the level
    auto& light = scene.CreateObject("Directional Light").AddComponent<engine::Light>();
    light.transform().SetEulerAngles(engine::Vector3(50, 30, 0));
    const float planeDepth = -layout.cameraPosition.z;

    // The ground the posts stand on: where the people land.
    const float groundY = level.raw.contains("landPosition") && level.raw["landPosition"].is_array() &&
                                  level.raw["landPosition"].size() == 3 &&
                                  level.raw["landPosition"][1].is_number()
                              ? level.raw["landPosition"][1].get<float>()
                              : layout.startPole.y - 14;

    // Start pole: a post whose top carries the rope.
    engine::GameObject& startPole = scene.CreateObject("StartPole");
    startPole.tag = "StartPole";
    const float startPostHeight = std::max(1.0f, layout.startPole.y - groundY);
    startPole.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.6f, startPostHeight, 2);
    AddMesh(startPole, engine::Primitives::Box({0.6f, startPostHeight, 0.6f}),
            engine::Color{0.45f, 0.3f, 0.2f, 1}, "Pole");
    templates::Themed(startPole, ColoredObjectNames::EndPoint);
    startPole.transform().SetPosition(
        engine::Vector3(layout.startPole.x, layout.startPole.y - startPostHeight * 0.5f, 0));
    AddCap(scene, startPole.transform(), {layout.startPole.x, layout.startPole.y - 0.2f, 0});

    // Pegs: bars across the rope plane the rope is laid over.
    for (size_t i = 0; i < layout.pegs.size(); ++i) {
        engine::GameObject& peg = scene.CreateObject("Peg");
        peg.tag = "Peg";
        peg.layer = rope_layers::PEG;
        peg.transform().SetPosition(layout.pegs[i]);
        auto& col = peg.AddComponent<engine::CapsuleCollider>();
        col.radius = layout.pegRadius;
        col.height = 3;
        col.direction = 2;
        engine::GameObject& mesh = scene.CreateObject("PegMesh", &peg.transform());
        mesh.transform().SetLocalEulerAngles(engine::Vector3(90, 0, 0));
        AddMesh(mesh, engine::Primitives::Cylinder(layout.pegRadius, 3, 12),
                engine::Color{0.3f, 0.3f, 0.35f, 1}, "Peg");
        templates::Themed(mesh, ColoredObjectNames::Peg);
        // A wide head on the front, so that the peg reads as a peg and not as a stub.
        engine::GameObject& head = scene.CreateObject("PegHead", &peg.transform());
        head.transform().SetLocalPosition({0, 0, -1.5f});
        head.transform().SetLocalEulerAngles(engine::Vector3(90, 0, 0));
        AddMesh(head, engine::Primitives::Cylinder(layout.pegRadius * 1.9f, 0.3f, 16),
                engine::Color{0.3f, 0.3f, 0.35f, 1}, "Peg");
        templates::Themed(head, ColoredObjectNames::Peg);
    }

    for (const OnOffPegField& f : layout.onOffPegs) {
        engine::GameObject& peg = engine::Instantiate(templates::OnOffPeg(layout.pegRadius, f.on), nullptr);
        peg.transform().SetPosition(f.position);
    }

    // Far pole, the goal of the rope: the trigger the end is released in, the crosshair beside it
    // under one parent.
    engine::GameObject& poleRoot = scene.CreateObject("FarPole");
    poleRoot.tag = "FinalPole";
    poleRoot.transform().SetPosition(layout.pole);
    engine::GameObject& pole = scene.CreateObject("Pole", &poleRoot.transform());
    pole.tag = "Pole";
    pole.layer = rope_layers::ROPE_IGNORE;
    auto& poleTrigger = pole.AddComponent<engine::SphereCollider>();
    poleTrigger.isTrigger = true;
    poleTrigger.radius = 1.2f;
    // A burst when the rope is attached.
    templates::Burst(pole, engine::Color{1, 0.9f, 0.3f, 1}, 0.5f, 60);
    engine::GameObject& post = scene.CreateObject("PoleMesh", &poleRoot.transform());
    const float farPostHeight = std::max(1.0f, layout.pole.y - groundY);
    post.transform().SetLocalPosition(engine::Vector3(0, -farPostHeight * 0.5f, 0));
    AddMesh(post, engine::Primitives::Box({0.6f, farPostHeight, 0.6f}), engine::Color{0.45f, 0.3f, 0.2f, 1},
            "Pole");
    AddCap(scene, poleRoot.transform(), layout.pole - engine::Vector3(0, 0.2f, 0));
    templates::Themed(post, ColoredObjectNames::EndPoint);
    // The post bobs when the rope is attached.
    auto& bob = post.AddComponent<EventReact>();
    bob.blipScaleVector = engine::Vector3(1.6f, 1.05f, 1.6f);
    bob.blipTime = 0.15f;
    bob.scaleEase = engine::Ease::OutQuad;
    engine::GameObject& crosshairObject = scene.CreateObject("PoleCrosshair", &poleRoot.transform());
    auto& crosshair = crosshairObject.AddComponent<PoleCrosshair>();
    engine::GameObject& crosshairMesh = scene.CreateObject("CrosshairMesh", &crosshairObject.transform());
    crosshairMesh.transform().SetLocalPosition(engine::Vector3(0, 0, -1));
    crosshairMesh.transform().SetLocalScale(crosshair.StartScale());
    // A target ring that says "let go here".
    AddSprite(crosshairMesh, 1.5f, 1.5f, "ring", engine::Color{1, 0.35f, 0.25f, 1});
    crosshairMesh.SetActive(false);
    crosshair.meshTransform = &crosshairMesh.transform();

    // The reel behind the start pole and its stop. Its set-up lifts it, so it is placed that
    // much lower; it slides along x only.
    engine::GameObject& tenserObject = scene.CreateObject("RopeTenser");
    tenserObject.tag = "RopeTenser";
    tenserObject.layer = rope_layers::ROPE_IGNORE;
    auto& tenser = tenserObject.AddComponent<RopeTenser>();
    tenserObject.transform().SetPosition(layout.tenser - engine::Vector3(0, tenser.LiftAtSetUp(), 0));
    auto& tenserBody = tenserObject.AddComponent<engine::Rigidbody>();
    tenserBody.useGravity = false;
    tenserBody.drag = 4;
    tenserBody.constraints = engine::RigidbodyConstraints::FreezePositionY |
                             engine::RigidbodyConstraints::FreezePositionZ |
                             engine::RigidbodyConstraints::FreezeRotation;
    tenserObject.AddComponent<engine::SphereCollider>().radius = 0.5f;
    // The reel and its stop are machinery behind the start pole: felt through the rope, not shown.
    tenser.rb = &tenserBody;
    // The reel counts as at its resting place wherever the level puts it, also further back
    // with the longer rope.
    tenser.SetRestPositionX(layout.tenser.x - 110);
    engine::GameObject& stop = scene.CreateObject("TenserStop");
    stop.layer = rope_layers::ROPE_IGNORE;
    stop.transform().SetPosition(layout.tenserStop);
    stop.AddComponent<engine::BoxCollider>().size = engine::Vector3(0.5f, 2, 2);

    // The finger-driven rope end.
    engine::GameObject& endObject = scene.CreateObject("Player");
    endObject.tag = "Player";
    endObject.layer = rope_layers::ROPE_IGNORE;
    endObject.transform().SetPosition(layout.ropeEnd);
    auto& endBody = endObject.AddComponent<engine::Rigidbody>();
    endBody.isKinematic = true;
    endBody.useGravity = false;
    auto& endTrigger = endObject.AddComponent<engine::SphereCollider>();
    endTrigger.isTrigger = true;
    endTrigger.radius = 0.3f;
    // The handle the finger takes: larger than its trigger, so that it can be seen and grabbed.
    AddMesh(endObject, engine::Primitives::Sphere(0.6f, 14, 10), engine::Color{1, 0.55f, 0.15f, 1},
            "RopeEnd");
    auto& follow = endObject.AddComponent<ObjectToMousePosition>();
    follow.distance_to_screen = planeDepth;
    auto& ropeEnd = endObject.AddComponent<RopeEnd>();
    engine::GameObject& special = scene.CreateObject("SpecialParticles", &endObject.transform());
    special.AddComponent<engine::ParticleSystem>();
    special.SetActive(false);
    ropeEnd.specialParticles = &special;

    // The solver with the three prepared ropes.
    engine::GameObject& solverObject = scene.CreateObject("RopeSolver");
    auto& solver = solverObject.AddComponent<engine::RopeSolver>();
    // People on the rope are triggers the rope would only report, and nothing answers those
    // reports: leaving their layer out keeps a full rope of people off the contact search.
    solver.collisionLayerMask =
        ~((1u << rope_layers::ROPE_IGNORE) | (1u << engine::LayerMask::IGNORE_RAYCAST_LAYER) |
          (1u << crowd_layers::PERSON) | (1u << rope_layers::ON_OFF_PEG));
    solver.constraintIterations = 4;
    solver.SetSubsteps(4);
    auto& ropeManager = solverObject.AddComponent<RopeManager>();
    solverObject.AddComponent<ReactToRopeController>();
    auto inactive =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.55f, 0.55f, 0.55f, 1}, "RopeInactive");
    auto standby =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.3f, 0.85f, 0.4f, 1}, "RopeStandby");
    engine::Transform& ropes = solverObject.transform();
    ropeManager.ropes.push_back(&MakeRope(scene, ropes, "Rope", layout.ropeLength, layout.particles, inactive,
                                          standby, layout.startPole.x));
    // The longer rope of the boost: the same rope with longer segments. It runs through the
    // same tension steps, tints and limit, only further out, and on a given course its
    // particles, and so the people's path points, lie as far apart as on the level's own rope:
    // the people slide as fast.
    const float longerLength = layout.ropeLength * LONGER_ROPE;
    ropeManager.ropes.push_back(&MakeRope(scene, ropes, "LongerRope", longerLength, layout.particles,
                                          inactive, standby, layout.startPole.x));
    ropeManager.longerRopeTenserShift = -tenser.MinTension() * (longerLength - layout.ropeLength);
    ropeManager.ropes.push_back(&MakeRope(scene, ropes, "LighterRope", layout.ropeLength,
                                          std::max(3, layout.particles * 3 / 5), inactive, standby,
                                          layout.startPole.x));

    scene.CreateObject("EventCaller").AddComponent<EventCaller>();

    // The crowd-size bubble (shown only in the variant that previews the count).
    // A dark backing keeps the count readable over the sky and every theme.
    engine::GameObject& bubble = scene.CreateObject("PlayerBubble");
    bubble.tag = "PlayerBubble";
    engine::GameObject& backing = scene.CreateObject("Backing", &bubble.transform());
    backing.transform().SetLocalPosition(engine::Vector3(0, 0, 0.05f));
    backing.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Quad(2.6f, 1.3f));
    backing.AddComponent<engine::MeshRenderer>().SetSharedMaterial(engine::MakeMaterial(
        engine::ShaderKind::Unlit, engine::Color{0.1f, 0.12f, 0.2f, 0.75f}, "BubbleBacking"));
    auto& count = scene.CreateObject("Count", &bubble.transform()).AddComponent<engine::TextMesh>();
    count.characterSize = 1.0f;
    count.faceCamera = true;
    scene.CreateObject("PeopleNumberDisplay").AddComponent<PeopleNumberDisplayWhenDrawing>();

    // The hint hand goes to the far pole once the rope is attached: the teaching levels' second
    // hint, which their tutorial shows while people wait; other levels have none. Its ring marks
    // the pole under it.
    engine::GameObject& handPlace = scene.CreateObject("HandPosition");
    handPlace.transform().SetPosition(layout.hand);
    engine::GameObject* hand = nullptr;
    engine::GameObject* ring = nullptr;
    if (level.raw.contains("tutorial")) {
        hand = &scene.CreateObject("Hand");
        hand->transform().SetPosition(layout.ropeEnd + engine::Vector3(0.4f, -0.8f, -1));
        AddSprite(*hand, 1.5f, 1.9f, "hint_hand", engine::Color::White());
        ring = &scene.CreateObject("Ring", &hand->transform());
        ring->transform().SetPosition(layout.ropeEnd + engine::Vector3(0, 0, -0.5f));
        AddSprite(*ring, 2.2f, 2.2f, "ring", engine::Color{1, 1, 1, 0.9f});
        hand->SetActive(false);
        BuildTutorial(scene, level, *hand, !layout.onOffPegs.empty());
    }

    // While people slide, the camera takes in the whole slide.
    if (const nlohmann::json* rope = &level.raw["rope"]; rope->contains("slideCamera")) {
        CameraPoseFields slide;
        slide.position =
            reader.Vec3((*rope)["slideCamera"], "rope.slideCamera", "position", layout.cameraPosition);
        slide.rotation = reader.Vec3((*rope)["slideCamera"], "rope.slideCamera", "rotation", {0, 0, 0});
        engine::GameObject& slidePose = scene.CreateObject("SlideCameraPose");
        slidePose.transform().SetPosition(slide.position);
        slidePose.transform().SetEulerAngles(slide.rotation);
        cameraObject.AddComponent<SlideCamera>().slidePose = &slidePose.transform();
    }

    // The rope-phase controller with its state, input and timer.
    engine::GameObject& playerObject = scene.CreateObject("PlayerManager");
    playerObject.AddComponent<GameStateManager>();
    playerObject.AddComponent<MyInputManager>();
    playerObject.AddComponent<IntervalTimer>();
    auto& player = playerObject.AddComponent<PlayerManager>();
    player.objectToMousePosition = &follow;
    player.playerRopeEnd = &ropeEnd;
    player.group = templates::Group();
    player.onOffPegLayerMask = engine::LayerMask::Of(rope_layers::ON_OFF_PEG);
    player.handObject = hand;
    player.ring = ring;
    player.handPosition = &handPlace.transform();
    player.initialHandPosition = hand ? &hand->transform() : nullptr;
    player.initialRingPosition = ring ? &ring->transform() : nullptr;
}
