/*
 * Turns the "marchfire" object of a level file into checked fields, and those fields into the
 * objects of the shooting stage. ReadMarchfireLevel reports problems to the reader it is given;
 * BuildMarchfireLevelObjects runs the same read on the level's raw JSON and builds nothing unless
 * it passed. One ground rectangle then serves the drawn ground, the check on the start and the
 * limits of the giant and of the army's mover. The battle and landing managers are looked up in
 * the scene at the end, so they must exist before the stage is built or that wiring is skipped.
 */
#include "content/marchfire_level_builder.h"

#include <cmath>
#include <memory>

#include "battle/army_joystick_mover.h"
#include "battle/battle_manager.h"
#include "battle/giant_marchfire_like_game_mode_manager.h"
#include "battle/landing_manager.h"
#include "battle/marchfire_like_army.h"
#include "battle/marchfire_like_game_mode_manager.h"
#include "battle/person_giant.h"
#include "content/level_file.h"
#include "content/templates/marchfire_templates.h"
#include "content/templates/template_parts.h"
#include "content/ui_builder.h"
#include "crowd/crowd_layers.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "frame/game_config.h"
#include "frame/interval_timer.h"
#include "frame/toggle_game_objects.h"

namespace {

// A side of the ground may be up to twice WORLD_LIMIT, so that half a side, its reach from the
// centre, is never more than WORLD_LIMIT.
constexpr float MAX_GROUND = 2 * LevelFieldReader::WORLD_LIMIT;
constexpr int MAX_GIANT_PEOPLE = 1000;

// The stage's ground in the theme's ground, a hair over the level's own, with a
// low kerb round it: where the stick can go is where the player sees ground.
void BuildGround(engine::Scene& scene, const MarchfireLevelFields& f) {
    engine::GameObject& ground = scene.CreateObject("MarchfireGround");
    ground.layer = crowd_layers::GROUND;
    // Two flat surfaces at the same height would flicker through each other, hence the lift of
    // 0.02. The kerbs are children of this object and inherit the lift.
    ground.transform().SetPosition(f.groundCenter + engine::Vector3(0, 0.02f, 0));
    ground.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::Primitives::Plane(f.groundWidth, f.groundDepth, 4));
    ground.AddComponent<engine::MeshRenderer>().SetSharedMaterial(
        engine::MakeMaterial(engine::ShaderKind::Lit, {0.42f, 0.62f, 0.36f, 1}, "MarchfireGround"));
    templates::Themed(ground, ColoredObjectNames::Ground);

    // Made on the first call and kept: the four kerbs, and those of any stage built later, share
    // this one material, so changing it changes them all.
    static const auto kerbMaterial =
        engine::MakeMaterial(engine::ShaderKind::Lit, {0.5f, 0.45f, 0.35f, 1}, "MarchfireKerb");
    constexpr float KERB = 0.5f, HEIGHT = 0.25f;
    const float w = f.groundWidth, d = f.groundDepth;
    // Each strip is centred on an edge of the ground and is one KERB longer than that edge, so
    // that the corners are filled. With a width of 40 the strips along x are 40.5 long and reach
    // 20.25 either way, which is just the outer face of the side strips centred on 20 and 0.5
    // thick.
    const struct {
        engine::Vector3 at, size;
    } sides[] = {{{0, 0, -d / 2}, {w + KERB, HEIGHT, KERB}},
                 {{0, 0, d / 2}, {w + KERB, HEIGHT, KERB}},
                 {{-w / 2, 0, 0}, {KERB, HEIGHT, d + KERB}},
                 {{w / 2, 0, 0}, {KERB, HEIGHT, d + KERB}}};
    for (const auto& side : sides) {
        engine::GameObject& kerb = engine::CreateGameObject("Kerb", &ground.transform());
        // The parent already stands 0.02 up, so taking 0.02 off here puts the middle of the kerb
        // at half its height, 0.125, above groundCenter.y.
        kerb.transform().SetLocalPosition(side.at + engine::Vector3(0, HEIGHT / 2 - 0.02f, 0));
        kerb.AddComponent<engine::MeshFilter>().mesh =
            std::make_shared<engine::Mesh>(engine::Primitives::Box(side.size));
        kerb.AddComponent<engine::MeshRenderer>().SetSharedMaterial(kerbMaterial);
        templates::Themed(kerb, ColoredObjectNames::GroundDetail);
    }
}

// The stick in the lower part of the screen: the ring comes to where the finger
// lands and the knob follows it. Hidden until a stage turns it on.
void BuildJoystick(engine::Scene& scene) {
    using namespace ui_builder;
    engine::Canvas& canvas = CreateCanvas(scene, "MarchfireCanvas", -1);
    engine::RectTransform& holder = Stretched(canvas.transform(), "Joystick");
    holder.gameObject().tag = "Joystick";
    // The tag and the toggle sit on the holder, which stays active; what gets hidden is the area
    // below it. Switching off the holder instead would take the toggle down with it.
    auto& toggle = holder.gameObject().AddComponent<ToggleGameObjects>();

    engine::RectTransform& area =
        Element(holder.transform(), "JoystickArea", {0.5f, 0}, {0, 0}, {1080, 1150});
    // Alpha 0 keeps this image out of sight while it still covers the touch area. The ring and the
    // knob are taken out as raycast targets below, so that they don't catch the finger in place of
    // the area that carries the Joystick.
    AddImage(area, engine::Color{1, 1, 1, 0});
    engine::RectTransform& ring =
        Element(area.transform(), "Background", {0.5f, 0.5f}, {0, -150}, {300, 300});
    AddImage(ring, engine::Color{1, 1, 1, 0.75f}, "joystick_base").raycastTarget = false;
    // The knob is a child of the ring, so it travels along when the floating stick moves the ring
    // to the finger.
    engine::RectTransform& knob = Element(ring.transform(), "Handle", {0.5f, 0.5f}, {0, 0}, {130, 130});
    AddImage(knob, engine::Color{1, 1, 1, 0.95f}, "joystick_handle").raycastTarget = false;
    auto& stick = area.gameObject().AddComponent<engine::Joystick>();
    stick.background = &ring;
    stick.handle = &knob;
    stick.mode = engine::Joystick::Mode::Floating;
    area.gameObject().SetActive(false);
    toggle.gameObjects.emplace_back(&area.gameObject());
}

// The view of the stage: from cameraXOffset to +x and cameraHeight up, down at the ground.
engine::Transform& CameraTarget(engine::Scene& scene, const MarchfireStage& stage, float groundY) {
    engine::GameObject& target = scene.CreateObject("MarchfireCameraTarget");
    // The angle below the horizon, from the height over the ground and the distance along x. A
    // camera 10 above the ground and 10 along x gives 45 degrees; with no offset along x, atan2
    // still works and gives 90, straight down. The yaw of -90 turns the view towards -x, back from
    // the camera's side to the stage. Only the rotation is set here, not a position.
    const float pitch =
        std::atan2(stage.cameraHeight - groundY, stage.cameraXOffset) * engine::Mathf::Rad2Deg;
    target.transform().SetEulerAngles({pitch, -90, 0});
    return target.transform();
}

}  // namespace

// Problems go to the reader and not into the result, so ask reader.Ok() before using the fields.
// The member `present` says that the object was there, not that its values were good: it is set
// before they are checked. A field left out of the file keeps the default from the struct.
MarchfireLevelFields ReadMarchfireLevel(LevelFieldReader& r) {
    MarchfireLevelFields f;
    const nlohmann::json& root = r.Root();
    if (!root.is_object()) return f;
    // Asked for as optional, because whether it is required depends on the gameManager's
    // marchfireLevel flag, read next. Without the flag a missing stage is no problem; with it, the
    // level is refused.
    const nlohmann::json* stage = r.Object(root, "", "marchfire", false);
    bool shooting = false;
    if (auto gm = root.find("gameManager"); gm != root.end() && gm->is_object())
        shooting = gm->value("marchfireLevel", false) == true;
    if (!stage) {
        if (shooting) r.Fail("marchfire", "is missing: a shooting level needs the ground of its stage");
        return f;
    }
    f.present = true;
    if (const nlohmann::json* ground = r.Object(*stage, "marchfire", "ground", true)) {
        f.groundCenter = r.Vec3(*ground, "marchfire.ground", "center", f.groundCenter, true);
        f.groundWidth = r.Float(*ground, "marchfire.ground", "width", f.groundWidth, 1, MAX_GROUND);
        f.groundDepth = r.Float(*ground, "marchfire.ground", "depth", f.groundDepth, 1, MAX_GROUND);
    }
    f.start = r.Vec3(*stage, "marchfire", "start", f.start, true);
    // Compares x and z only, and the edges count as inside: with the centre at x = 5 and a width
    // of 40, a start from x = -15 to x = 25 passes. The height of the start is not compared with
    // the ground's.
    if (std::abs(f.start.x - f.groundCenter.x) > f.groundWidth / 2 ||
        std::abs(f.start.z - f.groundCenter.z) > f.groundDepth / 2)
        r.Fail("marchfire.start", "must lie on the stage's ground");
    f.giantPeople = r.Int(*stage, "marchfire", "giantPeople", f.giantPeople, 1, MAX_GIANT_PEOPLE);
    return f;
}

void BuildMarchfireLevelObjects(engine::Scene& scene, const LevelData& level) {
    LevelFieldReader reader(level.name, level.raw);
    const MarchfireLevelFields f = ReadMarchfireLevel(reader);
    // The file was checked when it was loaded; a stage is built only for a shooting level.
    if (!reader.Ok() || !f.present || !level.manager.marchfireLevel) return;
    marchfire_layers::Register();

    BuildGround(scene, f);
    engine::GameObject& start = scene.CreateObject("MarchfireGroundStart");
    start.tag = MarchfireStage::START_TAG;
    start.transform().SetPosition(f.start);
    BuildJoystick(scene);

    // The stick keeps the giant and the army's mover on the ground.
    const engine::Vector2 lo{f.groundCenter.x - f.groundWidth / 2, f.groundCenter.z - f.groundDepth / 2};
    // These are points on the ground plane, so the second number is z and not height. With the
    // centre at z = 10 and a depth of 40, it runs from -10 to 30.
    const engine::Vector2 hi{f.groundCenter.x + f.groundWidth / 2, f.groundCenter.z + f.groundDepth / 2};

    engine::GameObject& giantStage = scene.CreateObject("GiantMarchfireStage");
    // Each stage object gets its own timer, so the transition of the giant's stage and that of the
    // army's do not share a clock.
    giantStage.AddComponent<IntervalTimer>();
    auto& giantManager = giantStage.AddComponent<GiantMarchfireLikeGameModeManager>();
    giantManager.transitionTimer = giantStage.GetComponent<IntervalTimer>();
    // The view angle is worked out once, from the cameraHeight and cameraXOffset the manager holds
    // at this moment. Code that sets them to other values must do so before this call, or the
    // target keeps the old angle.
    giantManager.cameraTarget = &CameraTarget(scene, giantManager, f.groundCenter.y);
    engine::GameObject& giantObject = engine::Instantiate(templates::Giant(f.giantPeople), nullptr);
    // It faces the enemies' side, away from the camera: seen from above its back and
    // shoulders show, where side-on it would be a sliver.
    giantObject.transform().SetPositionAndRotation(f.start, engine::EulerDegrees({0, -90, 0}));
    auto* giant = giantObject.GetComponent<PersonGiant>();
    giant->bounded = true;
    giant->boundsMin = lo;
    giant->boundsMax = hi;
    giantManager.giant = giant;
    // Only the variant that runs shows its giant.
    giantObject.SetActive(GameConfig::GIANTMARCHFIREVERSION);

    // Built whether or not the giant's variant is the one that runs; the version flag above only
    // decides whether the giant is shown.
    engine::GameObject& armyStage = scene.CreateObject("MarchfireStage");
    armyStage.AddComponent<IntervalTimer>();
    auto& armyManager = armyStage.AddComponent<MarchfireLikeGameModeManager>();
    armyManager.transitionTimer = armyStage.GetComponent<IntervalTimer>();
    armyManager.cameraTarget = &CameraTarget(scene, armyManager, f.groundCenter.y);
    engine::GameObject& armyObject = scene.CreateObject("MarchfireArmy", &armyStage.transform());
    // Separate from the timer on the parent stage object: this one is for shooting, that one for
    // the transition.
    auto& shootTimer = armyObject.AddComponent<IntervalTimer>();
    auto& mover = armyObject.AddComponent<ArmyJoystickMover>();
    // The limits are handed over with the prefab, the same rectangle the giant got above. If one
    // is changed, the other has to follow for both variants to keep to the same ground.
    mover.moveWithJoystickPrefab = templates::ArmyMover(lo, hi);
    auto& army = armyObject.AddComponent<MarchfireLikeArmy>();
    army.shootTimer = &shootTimer;
    armyManager.marchfireLikeArmy = &army;

    // From above the whole course would stand over the stage: its gates and poles go as well.
    if (BattleManager* battle = engine::FindObjectOfType<BattleManager>(true)) {
        // Appended to the list, so the tags the manager already holds are kept.
        for (const char* tag : {"BadEffector", "StartPole", "FinalPole"})
            battle->clutterStrings.emplace_back(tag);
    }
    if (LandingManager* landing = engine::FindObjectOfType<LandingManager>(true)) {
        // Both managers are handed over, whichever variant runs; no choice between them is made
        // here.
        landing->giantMarchfireLikeGameModeManager = &giantManager;
        landing->marchfireLikeGameModeManager = &armyManager;
    }
}
