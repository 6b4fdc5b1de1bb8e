#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

// Reads fields of one level file and collects what is wrong with it, each
// message naming the file and the field ("levels/3.json: gates[2].value: ...").
class LevelFieldReader {
public:
    LevelFieldReader(std::string fileName, const nlohmann::json& root) : file(std::move(fileName)), root(root) {}

    bool Bool(const nlohmann::json& obj, const std::string& path, const char* key, bool fallback);
    int Int(const nlohmann::json& obj, const std::string& path, const char* key, int fallback, int min, int max);
    float Float(const nlohmann::json& obj, const std::string& path, const char* key, float fallback, float min,
                float max);
    std::string String(const nlohmann::json& obj, const std::string& path, const char* key, std::string fallback);
    // A point inside the world: three finite numbers, each within WORLD_LIMIT.
    engine::Vector3 Vec3(const nlohmann::json& obj, const std::string& path, const char* key, engine::Vector3 fallback,
                         bool required = false);
    // A member that must be an object (or absent when not required); null when missing.
    const nlohmann::json* Object(const nlohmann::json& obj, const std::string& path, const char* key, bool required);
    // A member that must be a list of at most maxCount entries; null when missing or too long.
    const nlohmann::json* Array(const nlohmann::json& obj, const std::string& path, const char* key,
                                bool required, size_t maxCount = MAX_LIST);

    void Fail(const std::string& path, const std::string& message);

    // How far from the origin a level may place anything, in world units.
    static constexpr float WORLD_LIMIT = 1000;
    // Any list a real level holds is far shorter; a longer one is broken or hostile.
    static constexpr size_t MAX_LIST = 1000;
    bool Ok() const { return errors.empty(); }
    const std::vector<std::string>& Errors() const { return errors; }
    const nlohmann::json& Root() const { return root; }
    const std::string& FileName() const { return file; }
    static std::string Join(const std::string& path, const std::string& key);

private:
    std::string file;
    const nlohmann::json& root;
    std::vector<std::string> errors;
};

// The game-manager values a level authors.
struct LevelManagerSettings {
    bool cpiTesting = false;
    bool useRiggedMesh = false;
    bool useRiggedMeshOnRope = false;
    bool useRiggedMeshOnLand = false;
    bool marchfireLevel = false;
    bool setPlayerPositionSidesOrigin = false;
};

// One level as authored in assets/levels/<scene name>.json.
struct LevelData {
    std::string name;
    int theme = 0;
    bool puzzleLevel = false;
    LevelManagerSettings manager;
    nlohmann::json raw;  // the whole file, for the parts of the level that read more of it
};

// Loads and validates a level file, also that it can be played (it has a rope
// course and people on its ledge); nullopt (after logging every problem) when
// it is rejected.
std::optional<LevelData> LoadLevelFile(const std::string& sceneName);
// Validates already-parsed JSON; errors get the given file name. Unless
// playable is asked for, parts of a level may be left out (tests build levels
// without a rope course or a crowd).
std::optional<LevelData> ParseLevel(const std::string& fileName, const nlohmann::json& json,
                                    std::vector<std::string>* errorsOut = nullptr, bool playable = false);
