/*
 * Reads the crowd's part of a level and places it in the scene: ledge, gates, pickups and the
 * landing area. ReadCrowdLevel turns the JSON into a plain layout and reports problems to the
 * reader, and BuildCrowdLevelObjects repeats that reading and creates objects just when it found
 * none. Gates and pickups become separate copies of templates, placed where the file says.
 */
#include "content/crowd_level_builder.h"

#include <string>

#include "battle/army_on_land_organizer.h"
#include "battle/landing_manager.h"
#include "content/level_file.h"
#include "crowd/effector_mesh.h"
#include "crowd/person_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace {

// Counts no real level comes near (each gate and pickup costs every person a
// contact test on the way down).
constexpr size_t MAX_GATES = 50;
constexpr size_t MAX_PICKUPS = 100;

// Matches the exact spelling, so "Adder" is not found. On failure out is left alone: the gate
// keeps its default kind, and the caller must report the name.
bool KindFromName(const std::string& name, templates::GateKind& out) {
    static const struct {
        const char* name;
        templates::GateKind kind;
    } KINDS[] = {{"adder", templates::GateKind::Adder},
                 {"multiplier", templates::GateKind::Multiplier},
                 {"divider", templates::GateKind::Divider},
                 {"subtractor", templates::GateKind::Subtractor}};
    for (const auto& k : KINDS) {
        if (name == k.name) {
            out = k.kind;
            return true;
        }
    }
    return false;
}

CrowdGate ReadGate(LevelFieldReader& r, const nlohmann::json& g, const std::string& path) {
    CrowdGate gate;
    if (!g.is_object()) {
        r.Fail(path, "must be an object");
        return gate;
    }
    const std::string kind = r.String(g, path, "kind", "");
    if (!KindFromName(kind, gate.kind))
        r.Fail(LevelFieldReader::Join(path, "kind"),
               "must be adder, multiplier, divider or subtractor, not \"" + kind + "\"");
    // A divider below 1 would divide by zero in play; every gate needs a positive number.
    gate.value = r.Int(g, path, "value", 10, 1, 1000);
    // A gate without a shape is a sphere. An unknown name is reported with the list of accepted
    // ones, which is typed out here and has to be kept in step with the names that FromName knows.
    const std::string shape = r.String(g, path, "shape", "sphere");
    if (!effector_shapes::FromName(shape, gate.shape))
        r.Fail(LevelFieldReader::Join(path, "shape"),
               "must be roundedCube, sphere, ring, gate, scroll or cube, not \"" + shape + "\"");
    gate.position = r.Vec3(g, path, "position", {0, 0, 0}, true);
    const std::string moverPath = LevelFieldReader::Join(path, "mover");
    // A gate stands still unless it has this object. Once it is there, both ends are required; the
    // gate's own position is just the fallback value. The range for the time starts at 0.1, which
    // keeps a zero travel time out.
    if (const nlohmann::json* m = r.Object(g, path, "mover", false)) {
        gate.moves = true;
        gate.moveFrom = r.Vec3(*m, moverPath, "from", gate.position, true);
        gate.moveTo = r.Vec3(*m, moverPath, "to", gate.position, true);
        gate.moveTime = r.Float(*m, moverPath, "time", 5, 0.1f, 600);
        gate.showLine = r.Bool(*m, moverPath, "line", false);
    }
    return gate;
}

}  // namespace

CrowdLevelFields ReadCrowdLevel(LevelFieldReader& r) {
    CrowdLevelFields layout;
    const nlohmann::json& root = r.Root();
    if (!root.is_object()) return layout;
    if (const nlohmann::json* ledge = r.Object(root, "", "ledge", false)) {
        // Nobody on the ledge means nobody goes down the rope: the level could never end.
        layout.ledgeCount = r.Int(*ledge, "ledge", "count", 0, 1, 500);
        layout.ledgePosition = r.Vec3(*ledge, "ledge", "position", {0, 0, 0});
    }
    layout.landPosition = r.Vec3(root, "", "landPosition", {0, 0, 0});
    if (const nlohmann::json* rows = r.Object(root, "", "landRows", false)) {
        layout.landMinX = r.Float(*rows, "landRows", "minX", layout.landMinX, -1000, 1000);
        layout.landMaxX = r.Float(*rows, "landRows", "maxX", layout.landMaxX, -1000, 1000);
        // Runs after both reads, so a given bound is also compared with a default one: minX 9
        // alone fails against the default maxX of 8. Equal bounds pass.
        if (layout.landMinX > layout.landMaxX) r.Fail("landRows.minX", "must not be above landRows.maxX");
    }
    if (const nlohmann::json* gates = r.Array(root, "", "gates", false, MAX_GATES)) {
        for (size_t i = 0; i < gates->size(); ++i)
            layout.gates.push_back(ReadGate(r, (*gates)[i], "gates[" + std::to_string(i) + "]"));
    }
    if (const nlohmann::json* pickups = r.Array(root, "", "pickups", false, MAX_PICKUPS)) {
        for (size_t i = 0; i < pickups->size(); ++i) {
            // A pickup is a bare array element, so it is wrapped under a key for Vec3 to find.
            nlohmann::json holder = {{"position", (*pickups)[i]}};
            layout.pickups.push_back(
                r.Vec3(holder, "pickups[" + std::to_string(i) + "]", "position", {0, 0, 0}, true));
        }
    }
    return layout;
}

// Reading comes before the first CreateObject, so a rejected layout adds nothing, not even the
// counter.
void BuildCrowdLevelObjects(engine::Scene& scene, const LevelData& level) {
    LevelFieldReader reader(level.name, level.raw);
    const CrowdLevelFields layout = ReadCrowdLevel(reader);
    // The file was checked when it was loaded; anything wrong now means a caller skipped that.
    if (!reader.Ok()) return;

    // The counter lives with the level so that a new level starts from zero.
    scene.CreateObject("PersonCounter").AddComponent<PersonCounter>();

    engine::GameObject& land = scene.CreateObject("LandPosition");
    land.tag = "LandPosition";
    land.transform().SetPosition(layout.landPosition);
    engine::GameObject& landing = scene.CreateObject("LandingArea");
    auto& rows = landing.AddComponent<ArmyOnLandOrganizer>();
    rows.MinXDistance = layout.landMinX;
    rows.MaxXdistance = layout.landMaxX;
    // BuildBattleLevelObjects looks for a LandingManager before adding one, while this line adds
    // it without looking. To end up with a single one, this builder has to run first.
    landing.AddComponent<LandingManager>();

    if (layout.ledgeCount > 0) {
        engine::GameObject& ledge = engine::Instantiate(templates::Ledge(layout.ledgeCount), nullptr);
        ledge.transform().SetPosition(layout.ledgePosition);
    }
    for (const CrowdGate& g : layout.gates) {
        engine::GameObject& gate = engine::Instantiate(templates::Gate(g.kind, g.value, g.shape), nullptr);
        gate.transform().SetPosition(g.position);
        // The mover is added to the placed copy and not to the template, so other gates of the
        // same kind, value and shape stay still. Its two ends are taken from the file as they are,
        // not as offsets from the gate's position.
        if (g.moves) templates::AddGateMover(gate, g.moveFrom, g.moveTo, g.moveTime, g.showLine);
    }
    for (const engine::Vector3& p : layout.pickups) {
        engine::GameObject& pickup = engine::Instantiate(templates::SinglePersonPickup(), nullptr);
        pickup.transform().SetPosition(p);
    }
}
