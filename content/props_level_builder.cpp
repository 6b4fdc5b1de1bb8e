/*
 * Reads the diamonds, saws, circling props and light-up puzzle of a level file, and places them in
 * the scene. ReadPropsLevel carries on after a bad field, so one pass can gather several problems
 * in the reader; BuildPropsLevelObjects repeats that read on the raw JSON and adds nothing if any
 * problem was found. The puzzle is tied to the goal pole by its tag, so the rope course has to be
 * in the scene first.
 */
#include "content/props_level_builder.h"

#include <string>

#include "content/level_file.h"
#include "content/rope_level_builder.h"
#include "content/templates/prop_templates.h"
#include "content/templates/template_parts.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/particle_system.h"
#include "rope/lit_up_controller.h"

namespace {

// Counts no real level comes near; a file beyond them is broken or hostile.
constexpr size_t MAX_DIAMONDS = 60;
constexpr size_t MAX_SAWS = 30;
constexpr size_t MAX_CIRCLING = 20;
constexpr size_t MAX_BULBS = 20;
constexpr size_t MAX_FORBIDDEN = 20;

// Null means either that the list is absent, which is fine, or that it is too long, which has been
// reported; callers treat both as nothing to read. Exactly `max` entries still pass, and a longer
// list is refused whole, not cut short.
const nlohmann::json* CappedArray(LevelFieldReader& r, const nlohmann::json& obj, const std::string& path,
                                  const char* key, size_t max) {
    const nlohmann::json* list = r.Array(obj, path, key, false);
    if (!list || list->size() <= max) return list;
    r.Fail(LevelFieldReader::Join(path, key), "has " + std::to_string(list->size()) + " entries; at most " +
                                                  std::to_string(max) + " are allowed");
    return nullptr;
}

std::vector<engine::Vector3> ReadPoints(LevelFieldReader& r, const nlohmann::json& obj,
                                        const std::string& path, const char* key, size_t max) {
    std::vector<engine::Vector3> points;
    const nlohmann::json* list = CappedArray(r, obj, path, key, max);
    if (!list) return points;
    const std::string at = LevelFieldReader::Join(path, key);
    for (size_t i = 0; i < list->size(); ++i) {
        // ReadWorldPoint looks up a key in an object, but the entries here are bare points, so
        // each is wrapped first. The double braces make an object with the single key "position".
        nlohmann::json holder = {{"position", (*list)[i]}};
        points.push_back(
            ReadWorldPoint(r, holder, at + "[" + std::to_string(i) + "]", "position", {0, 0, 0}, true));
    }
    return points;
}

CirclingProp ReadCircling(LevelFieldReader& r, const nlohmann::json& c, const std::string& path) {
    CirclingProp prop;
    if (!c.is_object()) {
        r.Fail(path, "must be an object");
        return prop;
    }
    const std::string kind = r.String(c, path, "kind", "saw");
    if (kind == "diamond") {
        prop.kind = CirclingProp::Kind::Diamond;
    } else if (kind != "saw") {
        // The kind stays Saw and the reading goes on, so that problems in the other fields of this
        // entry are reported as well.
        r.Fail(LevelFieldReader::Join(path, "kind"), "must be saw or diamond, not \"" + kind + "\"");
    }
    prop.position = ReadWorldPoint(r, c, path, "position", {0, 0, 0}, true);
    prop.radius = r.Float(c, path, "radius", prop.radius, 0.1f, 50);
    // A negative speed circles the other way round. The limit of 720 degrees per second is two
    // full turns a second.
    prop.speed = r.Float(c, path, "speed", prop.speed, -720, 720);
    return prop;
}

// A bulb is a point, or {"position": [x, y, z], "height": h} for a standing tube.
std::vector<BulbField> ReadBulbs(LevelFieldReader& r, const nlohmann::json& p) {
    std::vector<BulbField> bulbs;
    const nlohmann::json* list = CappedArray(r, p, "puzzle", "bulbs", MAX_BULBS);
    if (!list) return bulbs;
    for (size_t i = 0; i < list->size(); ++i) {
        const std::string at = "puzzle.bulbs[" + std::to_string(i) + "]";
        const nlohmann::json& b = (*list)[i];
        BulbField bulb;
        // Whatever is not an object is tried as a bare point and keeps the default height of 1.2,
        // which is also the smallest height the object form accepts.
        if (b.is_object()) {
            bulb.position = ReadWorldPoint(r, b, at, "position", {0, 0, 0}, true);
            bulb.height = r.Float(b, at, "height", bulb.height, 1.2f, 20);
        } else {
            nlohmann::json holder = {{"position", b}};
            bulb.position = ReadWorldPoint(r, holder, at, "position", {0, 0, 0}, true);
        }
        bulbs.push_back(bulb);
    }
    return bulbs;
}

void ReadPuzzle(LevelFieldReader& r, const nlohmann::json& p, PuzzleFields& puzzle) {
    const std::string path = "puzzle";
    puzzle.bulbs = ReadBulbs(r, p);
    // A list refused for its length also comes back empty, so such a file gets this message on top
    // of the one about the length.
    if (puzzle.bulbs.empty()) r.Fail("puzzle.bulbs", "must list at least one bulb");
    puzzle.forbidden = ReadPoints(r, p, path, "forbidden", MAX_FORBIDDEN);
    const std::string goal = r.String(p, path, "goal", "slide");
    if (goal == "hide") {
        puzzle.goal = PuzzleFields::Goal::Hide;
    } else if (goal != "slide") {
        r.Fail("puzzle.goal", "must be slide or hide, not \"" + goal + "\"");
    }
    // Optional, with a default of (0, 8, 0). The offset is subtracted from the pole's place, so a
    // positive y means waiting below: a pole that belongs at y = 3 waits at y = -5.
    puzzle.poleOffset = ReadWorldPoint(r, p, path, "poleOffset", puzzle.poleOffset, false);
    puzzle.hintSeconds = r.Float(p, path, "hintSeconds", puzzle.hintSeconds, 0, 30);
}

}  // namespace

PropsLevelFields ReadPropsLevel(LevelFieldReader& r) {
    PropsLevelFields props;
    const nlohmann::json& root = r.Root();
    if (!root.is_object()) return props;
    props.diamonds = ReadPoints(r, root, "", "diamonds", MAX_DIAMONDS);
    props.saws = ReadPoints(r, root, "", "saws", MAX_SAWS);
    if (const nlohmann::json* list = CappedArray(r, root, "", "circling", MAX_CIRCLING)) {
        for (size_t i = 0; i < list->size(); ++i)
            props.circling.push_back(ReadCircling(r, (*list)[i], "circling[" + std::to_string(i) + "]"));
    }
    props.puzzleLevel = r.Bool(root, "", "puzzleLevel", false);
    // The last argument makes the object required just when puzzleLevel is true. The opposite
    // mismatch, a puzzle without the flag, is refused below, so that a forgotten flag does not
    // silently drop the puzzle.
    const nlohmann::json* puzzle = r.Object(root, "", "puzzle", props.puzzleLevel);
    if (puzzle && !props.puzzleLevel) {
        r.Fail("puzzle", "is only read in a level with \"puzzleLevel\": true");
    } else if (puzzle) {
        ReadPuzzle(r, *puzzle, props.puzzle);
    }
    return props;
}

void BuildPropsLevelObjects(engine::Scene& scene, const LevelData& level) {
    LevelFieldReader reader(level.name, level.raw);
    const PropsLevelFields props = ReadPropsLevel(reader);
    // The file was checked when it was loaded; anything wrong now means a caller skipped that.
    if (!reader.Ok()) return;

    for (const engine::Vector3& p : props.diamonds)
        engine::Instantiate(templates::Diamond(), nullptr).transform().SetPosition(p);
    for (const engine::Vector3& p : props.saws)
        engine::Instantiate(templates::SawBlade(), nullptr).transform().SetPosition(p);
    for (const CirclingProp& c : props.circling) {
        engine::GameObject& prop = engine::Instantiate(
            c.kind == CirclingProp::Kind::Diamond ? templates::Diamond() : templates::SawBlade(), nullptr);
        // This is the centre of the circle and not a point on it. It is set before AddCircling
        // gives the prop its motion.
        prop.transform().SetPosition(c.position);
        templates::AddCircling(prop, c.radius, c.speed);
    }
    // From here on there are only puzzle objects; the props above belong to any level.
    if (!props.puzzleLevel) return;

    for (const BulbField& b : props.puzzle.bulbs)
        engine::Instantiate(templates::Bulb(b.height), nullptr).transform().SetPosition(b.position);
    for (const engine::Vector3& p : props.puzzle.forbidden)
        engine::Instantiate(templates::ForbiddenObject(), nullptr).transform().SetPosition(p);

    engine::GameObject* goal = nullptr;
    // Only root objects are searched, so a pole parented under something else would not be found.
    // If several carry the tag, the last one is taken.
    for (engine::GameObject* go : scene.GetRootGameObjects())
        if (go->CompareTag("FinalPole")) goal = go;
    engine::GameObject& puzzleObject = scene.CreateObject("LitUpController");
    auto& puzzle = puzzleObject.AddComponent<LitUpController>();
    puzzle.startLightUpTime = props.puzzle.hintSeconds;
    // Goal has two values, so exactly one of these two flags is true.
    puzzle.hideUnhide = props.puzzle.goal == PuzzleFields::Goal::Hide;
    puzzle.changePositionOnInvoke = props.puzzle.goal == PuzzleFields::Goal::Slide;
    // The pole waits below its place: its place minus the offset.
    puzzle.poleOffsetPosition = props.puzzle.poleOffset;
    // The controller is already set up at this point, and the props and bulbs stay in the scene;
    // what is left out is the burst, which needs the pole as its parent.
    if (!goal) {
        engine::Log::Error("levels/" + level.name +
                           ".json: a puzzle level needs the rope course's goal pole");
        return;
    }
    // A burst at the goal each time the bulbs all light.
    engine::GameObject& burstObject = scene.CreateObject("SolvedBurst", &goal->transform());
    auto& burst = templates::Burst(burstObject, engine::Color{1, 0.95f, 0.5f, 1}, 0.4f, 80, 30);
    // The lambda captures a reference to the component on SolvedBurst and not to a local object,
    // so it stays valid after this function returns, for as long as that component exists.
    puzzle.onFinish.Add([&burst] { burst.Play(); }, &burst);
}
