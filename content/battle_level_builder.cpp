/*
 * Turns the battle part of a level's JSON into scene objects in two stages. ReadBattleLevel copies
 * the JSON into plain structs and gathers problems in the LevelFieldReader instead of stopping at
 * the first. BuildBattleLevelObjects then asks the reader once and creates either the whole battle
 * or nothing. The components it makes are tied together by addresses of other objects in the same
 * scene, such as bubbles, camera poses, the roster and the tower's parts. Fields absent from the
 * file keep the structs' defaults, so a level without battle data still gets its managers, with no
 * enemies and no tower.
 */
#include "content/battle_level_builder.h"

#include <string>

#include "battle/battle_manager.h"
#include "battle/enemy_management.h"
#include "battle/excess_manager.h"
#include "battle/follow_group.h"
#include "battle/landed_people.h"
#include "battle/landing_manager.h"
#include "battle/tent_manager.h"
#include "battle/tower.h"
#include "battle/tower_part.h"
#include "battle/tressure_chest.h"
#include "content/item_type_file.h"
#include "content/level_file.h"
#include "content/templates/battle_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/graphics/material.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/primitives.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/collider.h"
#include "engine/spline/spline.h"
#include "frame/interval_timer.h"
#include "meta/diamond_saver.h"
#include "meta/shop_option_setter.h"
#include "render/fight_camera.h"
#include "render/particle_start_color_change.h"

namespace {

// Upper bound for enemy and floor health alike; an enemy needs at least 1, while an ordinary floor
// may have 0.
constexpr int MAX_HEALTH = 100000;
constexpr size_t MAX_FLOORS = 50;
constexpr size_t MAX_ENEMIES = 100;
constexpr size_t MAX_PATH_POINTS = 100;
// Least distance between neighbouring path points: two points 0.005 apart are refused, two points
// 0.02 apart pass.
constexpr float MIN_PATH_STEP = 0.01f;

// The pose object and its position are asked for as required, the rotation is not, so a pose may
// leave its angles out and gets zeros. A missing pose comes back as all zeros; it is the reader's
// failure, not this value, that keeps it out of a scene.
CameraPoseFields ReadPose(LevelFieldReader& r, const nlohmann::json& obj, const std::string& path,
                          const char* key) {
    CameraPoseFields pose;
    if (const nlohmann::json* p = r.Object(obj, path, key, true)) {
        const std::string at = LevelFieldReader::Join(path, key);
        pose.position = r.Vec3(*p, at, "position", {0, 0, 0}, true);
        pose.rotation = r.Vec3(*p, at, "rotation", {0, 0, 0});
    }
    return pose;
}

// Reads an ordinary floor or, with top set, the top one, whose health is not looked up and stays
// 0. The path is the prefix for error messages, such as "tower.floors[2]".
TowerFloorFields ReadFloor(LevelFieldReader& r, const nlohmann::json& f, const std::string& path, bool top) {
    TowerFloorFields floor;
    // A value of the wrong type gives one message here instead of one for each field below.
    if (!f.is_object()) {
        r.Fail(path, "must be an object");
        return floor;
    }
    if (!top) {
        // Presence is checked by hand because the read below falls back to 1: without this check a
        // floor with no health would quietly become a floor with health 1.
        if (!f.contains("health")) r.Fail(LevelFieldReader::Join(path, "health"), "is missing");
        floor.health = r.Int(f, path, "health", 1, 0, MAX_HEALTH);
    }
    floor.position = r.Vec3(f, path, "position", {0, 0, 0}, true);
    floor.door = r.Float(f, path, "door", 0, 0, 1);
    floor.camera = ReadPose(r, f, path, "camera");
    return floor;
}

// Goes on after a failure, so one pass can report several problems. The door check compares
// neighbours and therefore waits until the ordinary floors and the top are both read.
TowerFields ReadTower(LevelFieldReader& r, const nlohmann::json& t) {
    TowerFields tower;
    tower.position = r.Vec3(t, "tower", "position", {0, 0, 0}, true);
    if (const nlohmann::json* trig = r.Object(t, "tower", "trigger", false)) {
        // The present value is handed in as its own fallback, so a trigger that gives just a
        // center keeps the default size of 12 by 4 by 12.
        tower.triggerCenter = r.Vec3(*trig, "tower.trigger", "center", tower.triggerCenter);
        tower.triggerSize = r.Vec3(*trig, "tower.trigger", "size", tower.triggerSize);
        const engine::Vector3& s = tower.triggerSize;
        if (s.x <= 0 || s.y <= 0 || s.z <= 0) r.Fail("tower.trigger.size", "must be positive in x, y and z");
    }
    if (const nlohmann::json* floors = r.Array(t, "tower", "floors", true, MAX_FLOORS)) {
        if (floors->empty())
            r.Fail("tower.floors", "must hold 1 to " + std::to_string(MAX_FLOORS) + " floors");
        // A floor is pushed even when reading it failed. Index i in tower.floors thus stays index
        // i in the file, and the door messages below name the right floor.
        for (size_t i = 0; i < floors->size(); ++i)
            tower.floors.push_back(
                ReadFloor(r, (*floors)[i], "tower.floors[" + std::to_string(i) + "]", false));
    }
    if (const nlohmann::json* top = r.Object(t, "tower", "top", true))
        tower.top = ReadFloor(r, *top, "tower.top", true);
    // People climb past each door to the next: a door below the one beneath would be passed by.
    float previous = 0;
    // The extra step at i == floors.size() compares the top with the last ordinary floor. Doors
    // 0.2, 0.5, 0.4 and a top door of 0.9 give one failure, at tower.floors[2].door, because 0.4
    // is below 0.5; previous then becomes 0.4 and 0.9 passes. Equal doors are accepted.
    for (size_t i = 0; i <= tower.floors.size(); ++i) {
        const float door = i < tower.floors.size() ? tower.floors[i].door : tower.top.door;
        if (door < previous) {
            r.Fail(
                i < tower.floors.size() ? "tower.floors[" + std::to_string(i) + "].door" : "tower.top.door",
                "must not be below the door of the floor beneath");
        }
        previous = door;
    }
    if (const nlohmann::json* path = r.Array(t, "tower", "path", true, MAX_PATH_POINTS)) {
        if (path->size() < 2) r.Fail("tower.path", "must hold at least 2 points");
        for (size_t i = 0; i < path->size(); ++i) {
            const std::string at = "tower.path[" + std::to_string(i) + "]";
            // Vec3 looks its value up by key, but a path point is a bare array element, so it is
            // wrapped in an object with one key. The result is pushed for each element, failed or
            // not, which lets the distance test index path[i] and path[i - 1].
            nlohmann::json holder = {{"point", (*path)[i]}};
            tower.path.push_back(r.Vec3(holder, at, "point", {0, 0, 0}, true));
            // The climbers follow the path by its length: a point on top of the one
            // before leaves them no way up.
            if (i > 0 && glm::distance(tower.path[i], tower.path[i - 1]) < MIN_PATH_STEP)
                r.Fail(at, "must lie apart from the point before it");
        }
    }
    tower.chest = r.Vec3(t, "tower", "chest", tower.chest);
    return tower;
}

// Makes a parentless object that serves just as a transform, so the pose is in scene coordinates.
// The caller stores the address of the returned transform in BattleManager, so the object must
// live as long as the manager uses it.
engine::Transform& Pose(engine::Scene& scene, const char* name, const CameraPoseFields& pose) {
    engine::GameObject& go = scene.CreateObject(name);
    go.transform().SetPosition(pose.position);
    go.transform().SetEulerAngles(pose.rotation);
    return go.transform();
}

// Relies on the checks of ReadTower and repeats none of them: at least one floor, at least two
// path points, doors in rising order. The root is placed first; path, floors and chest hang below
// it and are placed relative to their parents.
void BuildTower(engine::Scene& scene, const TowerFields& fields) {
    engine::GameObject& root = scene.CreateObject("Tower");
    root.tag = "Tower";
    root.transform().SetPosition(fields.position);
    auto& trigger = root.AddComponent<engine::BoxCollider>();
    trigger.isTrigger = true;
    trigger.center = fields.triggerCenter;
    trigger.size = fields.triggerSize;

    // The path object gets no offset of its own, so the spline's points count from the tower's
    // root and move along with it.
    engine::GameObject& pathObject = engine::CreateGameObject("TowerPath", &root.transform());
    auto& spline = pathObject.AddComponent<engine::Spline>();
    spline.SetPoints(fields.path);

    auto& tower = root.AddComponent<Tower>();
    root.AddComponent<IntervalTimer>();
    root.AddComponent<ShopOptionSetter>().itemsScriptableObject = GameItemType(PEOPLE_ITEM_TYPE);
    // Counts the ordinary floors without the top. With 3 floors, totalLevels is 3 and healthList
    // gets 3 entries, while towerParts gets 4, the top at index 3.
    tower.totalLevels = static_cast<int>(fields.floors.size());
    tower.splineComputer = &spline;
    // Appends one part to tower.towerParts per call, so the order of the calls is the order of the
    // floors, bottom up.
    auto addFloor = [&](const TowerFloorFields& f, const std::string& name) -> TowerPart& {
        engine::GameObject& go = engine::Instantiate(templates::TowerFloor(), &root.transform());
        go.name = name;
        go.transform().SetLocalPosition(f.position);
        auto* part = go.GetComponent<TowerPart>();
        part->doorPercentage = f.door;
        // The camera is not a child of the floor: its pose is in scene coordinates although the
        // floor's position is relative. With an unrotated tower at z 60, a floor at z 0 stands at
        // z 60, but a camera at z 40 stays at 40. Moving the tower in the file means moving these
        // cameras too.
        engine::GameObject& cam = scene.CreateObject(name + "Camera");
        cam.transform().SetPosition(f.camera.position);
        cam.transform().SetEulerAngles(f.camera.rotation);
        part->towerCamTransform = &cam.transform();
        tower.towerParts.emplace_back(part);
        return *part;
    };
    // Part and health are added in the same step, so entry i of healthList belongs to entry i of
    // towerParts.
    for (size_t i = 0; i < fields.floors.size(); ++i) {
        addFloor(fields.floors[i], "Floor" + std::to_string(i + 1));
        tower.healthList.push_back(fields.floors[i].health);
    }
    // Must come after the loop: added earlier, the top would shift the parts against their health
    // entries.
    TowerPart& top = addFloor(fields.top, "TopFloor");

    engine::GameObject& chestObject = engine::CreateGameObject("Chest", &top.transform());
    chestObject.transform().SetLocalPosition(fields.chest);
    // Meshes and material are made on the first tower and then shared by later ones until the
    // program ends, so a change to one of them would show on all chests.
    static const auto chestMesh = std::make_shared<engine::Mesh>(engine::Primitives::Box({1.6f, 1, 1}));
    static const auto lidMesh = std::make_shared<engine::Mesh>(engine::Primitives::Box({1.6f, 0.3f, 1}));
    static const auto gold = engine::MakeMaterial(engine::ShaderKind::Lit, {0.95f, 0.75f, 0.2f, 1}, "Chest");
    chestObject.AddComponent<engine::MeshFilter>().mesh = chestMesh;
    chestObject.AddComponent<engine::MeshRenderer>().SetSharedMaterial(gold);
    // The lid is an object of its own below the chest, which gives TressureChest a transform it
    // can turn or move apart from the body.
    engine::GameObject& lid = engine::CreateGameObject("Lid", &chestObject.transform());
    lid.transform().SetLocalPosition({0, 0.65f, -0.5f});
    lid.AddComponent<engine::MeshFilter>().mesh = lidMesh;
    lid.AddComponent<engine::MeshRenderer>().SetSharedMaterial(gold);
    engine::GameObject& sparkle = engine::CreateGameObject("DiamondParticles", &chestObject.transform());
    auto& particles = sparkle.AddComponent<engine::ParticleSystem>();
    // The sparkle stays off until something plays it, and then runs once.
    particles.playOnAwake = false;
    particles.looping = false;
    auto& chest = chestObject.AddComponent<TressureChest>();
    chest.lid = &lid.transform();
    chest.diamondParticles = &particles;
    tower.tressureChest = &chest;
}

}  // namespace

BattleLevelFields ReadBattleLevel(LevelFieldReader& r) {
    BattleLevelFields fields;
    const nlohmann::json& root = r.Root();
    // Gives back the defaults and adds no failure of its own.
    if (!root.is_object()) return fields;
    if (const nlohmann::json* battle = r.Object(root, "", "battle", false)) {
        if (const nlohmann::json* enemies = r.Array(*battle, "battle", "enemies", false, MAX_ENEMIES)) {
            for (size_t i = 0; i < enemies->size(); ++i) {
                const std::string path = "battle.enemies[" + std::to_string(i) + "]";
                const nlohmann::json& e = (*enemies)[i];
                if (!e.is_object()) {
                    r.Fail(path, "must be an object");
                    // A skipped entry leaves fields.enemies shorter than the file's list, but the
                    // messages use the file's index. For an object, a number and an object, two
                    // enemies are kept and battle.enemies[1] is reported.
                    continue;
                }
                EnemyFields enemy;
                enemy.position = r.Vec3(e, path, "position", {0, 0, 0}, true);
                enemy.health = r.Int(e, path, "health", 1, 1, MAX_HEALTH);
                enemy.boss = r.Bool(e, path, "boss", false);
                fields.enemies.push_back(enemy);
            }
        }
        if (const nlohmann::json* roster = r.Object(*battle, "battle", "enemyManager", false)) {
            fields.rosterPosition = r.Vec3(*roster, "battle.enemyManager", "position", fields.rosterPosition);
            fields.enemyBubble = r.Vec3(*roster, "battle.enemyManager", "bubble", fields.enemyBubble);
            fields.winPlacement = r.Vec3(*roster, "battle.enemyManager", "winPlacement", fields.winPlacement);
            fields.enemyRowsMaxX =
                r.Float(*roster, "battle.enemyManager", "rowsMaxX", fields.enemyRowsMaxX, -1000, 1000);
        }
        fields.playerBubble = r.Vec3(*battle, "battle", "playerBubble", fields.playerBubble);
        if (const nlohmann::json* cams = r.Object(*battle, "battle", "camera", false)) {
            // Set as soon as the camera object exists. Both poses are then required, so a file
            // with just one of them fails as a whole.
            fields.hasCameraPoses = true;
            fields.camEnemiesOnLeft = ReadPose(r, *cams, "battle.camera", "enemiesOnLeft");
            fields.camEnemiesOnRight = ReadPose(r, *cams, "battle.camera", "enemiesOnRight");
            if (const nlohmann::json* follow = r.Object(*cams, "battle.camera", "follow", false)) {
                fields.followArmy = true;
                // The x of the limits holds minX and the y holds maxX. An absent bound counts as
                // 0: minX -3 alone gives the range -3 to 0, while minX 3 alone fails because 0 is
                // below 3.
                fields.followLimits.x = r.Float(*follow, "battle.camera.follow", "minX", 0, -1000, 1000);
                fields.followLimits.y = r.Float(*follow, "battle.camera.follow", "maxX", 0, -1000, 1000);
                if (fields.followLimits.y < fields.followLimits.x)
                    r.Fail("battle.camera.follow.maxX", "must not be below minX");
            }
        }
        fields.winConfetti = r.Vec3(*battle, "battle", "winConfetti", fields.winConfetti);
    }
    if (const nlohmann::json* tower = r.Object(root, "", "tower", false)) fields.tower = ReadTower(r, *tower);
    return fields;
}

// Reads the level's raw JSON again and decides before the first object is created, so a rejected
// battle leaves the scene as it was.
void BuildBattleLevelObjects(engine::Scene& scene, const LevelData& level) {
    LevelFieldReader reader(level.name, level.raw);
    const BattleLevelFields fields = ReadBattleLevel(reader);
    if (!reader.Ok()) {
        // A bad battle would hang or crash in play: the level gets no battle, and says why.
        for (const std::string& e : reader.Errors())
            engine::Log::Error(e);
        engine::Log::Error("Level battle rejected: " + level.name);
        return;
    }

    engine::GameObject& army = scene.CreateObject("LandedArmy");
    auto& landed = army.AddComponent<LandedPeople>();
    engine::GameObject& playerBubble = engine::Instantiate(templates::CountBubble(true), nullptr);
    playerBubble.name = "PlayerBubble";
    playerBubble.transform().SetPosition(fields.playerBubble);
    // The bubble's y and z from the file are also handed to the follower as its height and depth,
    // -11 and 12 by default, so that it keeps to them. The x serves as a starting place.
    if (auto* follow = playerBubble.GetComponent<FollowPlayerGroup>()) {
        follow->followHeight = fields.playerBubble.y;
        follow->followDepth = fields.playerBubble.z;
    }
    // Starts hidden; LandedPeople gets its address and so can still reach it while it is inactive.
    playerBubble.SetActive(false);
    landed.playerBubble = &playerBubble;
    army.AddComponent<ExcessManager>();
    // The crowd's builder may already have made the landing area; one is enough.
    if (!engine::FindObjectOfType<LandingManager>(true)) army.AddComponent<LandingManager>();

    engine::GameObject& director = scene.CreateObject("BattleManager");
    auto& battle = director.AddComponent<BattleManager>();
    // Without poses the manager's two camera pointers are left as they are. FightCamera sits
    // inside this branch because ReadBattleLevel sets followArmy just for levels that have poses.
    if (fields.hasCameraPoses) {
        battle.battleCamTransformEnemiesOnLeft =
            &Pose(scene, "BattleCamEnemiesOnLeft", fields.camEnemiesOnLeft);
        battle.battleCamTransformEnemiesOnRight =
            &Pose(scene, "BattleCamEnemiesOnRight", fields.camEnemiesOnRight);
        if (fields.followArmy) {
            auto& follow = director.AddComponent<FightCamera>();
            follow.battle = &battle;
            follow.xLimits = fields.followLimits;
        }
    }
    engine::GameObject& confetti = scene.CreateObject("WinConfetti");
    confetti.tag = "WinConfetti";
    confetti.transform().SetPosition(fields.winConfetti);
    // A burst of paper in the theme's colours over the tower, falling across the view.
    auto& paper = confetti.AddComponent<engine::ParticleSystem>();
    paper.looping = false;
    paper.duration = 1.2f;
    // At 260 a second for 1.2 seconds a burst makes about 312 pieces. They live 3.5 seconds, so
    // nearly all are in the air together, and the cap of 400 leaves room for them.
    paper.rateOverTime = 260;
    paper.maxParticles = 400;
    paper.startLifetime = 3.5f;
    paper.startSpeed = 7;
    paper.startSpeedMax = 15;
    paper.startSize = 0.35f;
    paper.startSizeMax = 0.65f;
    paper.coneAngle = 70;
    paper.gravityModifier = 0.45f;
    paper.startColor =
        engine::MinMaxGradient(engine::Color{1, 0.85f, 0.2f, 1}, engine::Color{0.3f, 0.7f, 1, 1});
    confetti.AddComponent<ParticleStartColorChange>();

    engine::GameObject& rosterObject = scene.CreateObject("EnemyManager", &director.transform());
    rosterObject.tag = "EnemyManager";
    rosterObject.transform().SetPosition(fields.rosterPosition);
    auto& roster = rosterObject.AddComponent<EnemyManagement>();
    roster.MaxXdistance = fields.enemyRowsMaxX;
    engine::GameObject& enemyBubble = engine::Instantiate(templates::CountBubble(false), nullptr);
    enemyBubble.name = "EnemyBubble";
    enemyBubble.transform().SetPosition(fields.enemyBubble);
    // The follower needs the roster to know whose group it belongs to, so the roster has to exist
    // before the bubble is wired. The file's y, -8 by default, is used as its vertical offset as
    // well.
    enemyBubble.GetComponent<FollowGroup>()->em = &roster;
    enemyBubble.GetComponent<FollowGroup>()->OffsetY = fields.enemyBubble.y;
    roster.enemyBubble = &enemyBubble;
    engine::GameObject& win = scene.CreateObject("EnemyWinPlacement");
    win.transform().SetPosition(fields.winPlacement);
    roster.winPlacement = &win;
    // This flag comes from the level's manager data, not from the battle fields, and goes to
    // ordinary enemies; a boss is built from its health alone.
    const bool shootingLevel = level.manager.marchfireLevel;
    for (const EnemyFields& e : fields.enemies) {
        engine::GameObject& enemy = engine::Instantiate(
            e.boss ? templates::Boss(e.health) : templates::Enemy(e.health, shootingLevel), nullptr);
        enemy.transform().SetPosition(e.position);
        // Enemies have no parent, so their positions are scene coordinates and do not shift with
        // the roster object. This list is what links them to the roster.
        roster.enemies.emplace_back(&enemy);
    }

    engine::GameObject& tents = scene.CreateObject("Tents");
    auto& tentManager = tents.AddComponent<TentManager>();
    // Both tents are bare objects here, with no mesh or position set; TentManager just gets their
    // addresses.
    tentManager.playerTent = &scene.CreateObject("PlayerTent", &tents.transform());
    tentManager.enemyTent = &scene.CreateObject("EnemyTent", &tents.transform());

    // A saver that is already there is kept, so building another level does not add a second.
    if (!engine::FindObjectOfType<DiamondSaver>(true))
        scene.CreateObject("DiamondSaver").AddComponent<DiamondSaver>();
    if (fields.tower) BuildTower(scene, *fields.tower);
}
