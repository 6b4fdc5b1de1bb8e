/*
 * Checks a level's JSON field by field and yields a LevelData when nothing is wrong with it.
 * LoadLevelFile reads the file and passes it to ParseLevel, which hands one LevelFieldReader to
 * every section reader in turn. A getter that meets a bad value records it in the reader's error
 * list and returns its fallback or null, so reading goes on and one attempt reports the problems
 * of all sections. A single recorded problem rejects the level.
 */
#include "content/level_file.h"

#include "content/battle_level_builder.h"
#include "content/crowd_level_builder.h"
#include "content/marchfire_level_builder.h"
#include "content/props_level_builder.h"
#include "content/rope_level_builder.h"
#include "content/scenery_builder.h"
#include "content/tutorial_builder.h"

#include "engine/core/log.h"
#include "engine/input/input_track.h"
#include "engine/resources/resources.h"

// The top level has an empty path: "" and "theme" give "theme", while "gameManager" and
// "cpiTesting" give "gameManager.cpiTesting".
std::string LevelFieldReader::Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// A message reads file, field path, reason, as in "levels/3.json: theme: must be a whole number".
void LevelFieldReader::Fail(const std::string& path, const std::string& message) {
    errors.push_back(file + ": " + path + ": " + message);
}

// A missing field is no problem and quietly gives the fallback; 0 and 1 are refused, as JSON
// numbers are not booleans.
bool LevelFieldReader::Bool(const nlohmann::json& obj, const std::string& path, const char* key,
                            bool fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_boolean()) {
        Fail(Join(path, key), "must be true or false");
        return fallback;
    }
    return it->get<bool>();
}

int LevelFieldReader::Int(const nlohmann::json& obj, const std::string& path, const char* key, int fallback,
                          int min, int max) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    // A number written with a fraction, even 3.0, is a float to the JSON library and is refused.
    if (!it->is_number_integer()) {
        Fail(Join(path, key), "must be a whole number");
        return fallback;
    }
    // Read wider than int so that the range test sees the real value: 4294967297 narrowed to 32
    // bits first would become 1 and pass a range of 0 to 99.
    long long v = it->get<long long>();
    if (v < min || v > max) {
        Fail(Join(path, key), "must be between " + std::to_string(min) + " and " + std::to_string(max));
        return fallback;
    }
    return static_cast<int>(v);
}

float LevelFieldReader::Float(const nlohmann::json& obj, const std::string& path, const char* key,
                              float fallback, float min, float max) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_number()) {
        Fail(Join(path, key), "must be a number");
        return fallback;
    }
    double v = it->get<double>();
    // Written as a negated in-range test so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(v >= min && v <= max)) {
        Fail(Join(path, key), "must be between " + std::to_string(min) + " and " + std::to_string(max));
        return fallback;
    }
    return static_cast<float>(v);
}

std::string LevelFieldReader::String(const nlohmann::json& obj, const std::string& path, const char* key,
                                     std::string fallback) {
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    if (!it->is_string()) {
        Fail(Join(path, key), "must be a text");
        return fallback;
    }
    return it->get<std::string>();
}

// One bad component gives back the whole fallback, not a mix of read and default values. A missing
// field is a problem just when required is set.
engine::Vector3 LevelFieldReader::Vec3(const nlohmann::json& obj, const std::string& path, const char* key,
                                       engine::Vector3 fallback, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(Join(path, key), "is missing");
        return fallback;
    }
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() ||
        !(*it)[2].is_number()) {
        Fail(Join(path, key), "must be [x, y, z]");
        return fallback;
    }
    // Checked before narrowing to float, where 1e39 would turn into infinity.
    engine::Vector3 v;
    for (int i = 0; i < 3; ++i) {
        const double d = (*it)[static_cast<size_t>(i)].get<double>();
        // Both ends are exclusive, unlike the ranges of Int and Float.
        if (!(d > -WORLD_LIMIT && d < WORLD_LIMIT)) {
            Fail(Join(path, key), "must lie within " + std::to_string(int(WORLD_LIMIT)) + " units");
            return fallback;
        }
        v[i] = static_cast<float>(d);
    }
    return v;
}

// The pointer leads into obj, so it is good as long as that JSON lives unchanged. Null stands for
// a missing entry as well as for a wrongly typed one.
const nlohmann::json* LevelFieldReader::Object(const nlohmann::json& obj, const std::string& path,
                                               const char* key, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(Join(path, key), "is missing");
        return nullptr;
    }
    if (!it->is_object()) {
        Fail(Join(path, key), "must be an object");
        return nullptr;
    }
    return &*it;
}

const nlohmann::json* LevelFieldReader::Array(const nlohmann::json& obj, const std::string& path,
                                              const char* key, bool required, size_t maxCount) {
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(Join(path, key), "is missing");
        return nullptr;
    }
    if (!it->is_array()) {
        Fail(Join(path, key), "must be a list");
        return nullptr;
    }
    // An overlong list is refused whole; the caller does not get its first maxCount entries.
    if (it->size() > maxCount) {
        Fail(Join(path, key), "has " + std::to_string(it->size()) + " entries; at most " +
                                  std::to_string(maxCount) + " are allowed");
        return nullptr;
    }
    return &*it;
}

namespace {

// The solution is played as a pointer track: every entry must read.
void ReadSolution(LevelFieldReader& r, const nlohmann::json& level) {
    auto it = level.find("solution");
    if (it == level.end()) return;
    const engine::InputTrack track = engine::InputTrack::FromJson(*it, r.FileName() + ": solution");
    for (const std::string& problem : track.Problems())
        r.Fail("solution", problem);
    // The track may skip more entries than it describes: with 3 messages and 10 skipped entries, a
    // fourth line gives the total of 10.
    if (track.SkippedEntries() > static_cast<int>(track.Problems().size()))
        r.Fail("solution", std::to_string(track.SkippedEntries()) + " entries in all are bad");
    if (track.empty() && track.Problems().empty()) r.Fail("solution", "must hold pointer events");
}

// What a level needs before anyone can play it, beyond well-formed fields.
void RequirePlayable(LevelFieldReader& r, const nlohmann::json& level) {
    // Tests presence alone, not the shape of the entry.
    if (!level.contains("rope")) r.Fail("rope", "is missing: the level has no rope course to draw");
    if (!level.contains("ledge")) r.Fail("ledge", "is missing: nobody would go down the rope");
}

}  // namespace

// errorsOut is overwritten, not appended to, and is assigned on success too, when it ends up
// empty. The problems are logged whether or not the caller asks for them.
std::optional<LevelData> ParseLevel(const std::string& fileName, const nlohmann::json& json,
                                    std::vector<std::string>* errorsOut, bool playable) {
    LevelFieldReader r(fileName, json);
    LevelData level;
    if (!json.is_object()) {
        r.Fail("(file)", "must be a JSON object");
    } else {
        level.name = r.String(json, "", "name", "");
        if (level.name.empty()) r.Fail("name", "is missing");
        level.theme = r.Int(json, "", "theme", 0, 0, 99);
        level.puzzleLevel = r.Bool(json, "", "puzzleLevel", false);
        if (const nlohmann::json* gm = r.Object(json, "", "gameManager", false)) {
            LevelManagerSettings& m = level.manager;
            m.cpiTesting = r.Bool(*gm, "gameManager", "cpiTesting", false);
            m.useRiggedMesh = r.Bool(*gm, "gameManager", "useRiggedMesh", false);
            m.useRiggedMeshOnRope = r.Bool(*gm, "gameManager", "useRiggedMeshOnRope", false);
            m.useRiggedMeshOnLand = r.Bool(*gm, "gameManager", "useRiggedMeshOnLand", false);
            m.marchfireLevel = r.Bool(*gm, "gameManager", "marchfireLevel", false);
            m.setPlayerPositionSidesOrigin =
                r.Bool(*gm, "gameManager", "setPlayerPositionSidesOrigin", false);
        }
        // The section readers run for their checks: nothing they return is used here, and the
        // section data travels on in level.raw.
        ReadCrowdLevel(r);
        ReadRopeLevel(r);
        ReadPropsLevel(r);
        ReadBattleLevel(r);
        ReadMarchfireLevel(r);
        ReadSolution(r, json);
        if (playable) RequirePlayable(r, json);
        ReadScenery(r);
        ReadTutorial(r);
        level.raw = json;
    }
    if (errorsOut) *errorsOut = r.Errors();
    if (!r.Ok()) {
        for (const auto& e : r.Errors())
            engine::Log::Error(e);
        engine::Log::Error("Level file rejected: " + fileName);
        return std::nullopt;
    }
    return level;
}

std::optional<LevelData> LoadLevelFile(const std::string& sceneName) {
    const std::string file = "levels/" + sceneName + ".json";
    auto json = engine::Resources::LoadJson(file);
    if (!json) {
        engine::Log::Error("Level file rejected: " + file);
        return std::nullopt;
    }
    // Passes playable as true, so a file without a rope or a ledge does not load, and no error
    // list, so its problems go to the log alone.
    return ParseLevel(file, *json, nullptr, true);
}
