#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Assets by path under the assets folder ("levels/7.json", "settings/sdk.json").
// Paths are relative and may not climb out of the assets folder; a missing or
// unreadable asset gives a log line and an empty result.
class Resources {
public:
    static void SetRoot(const std::string& assetsFolder);
    static const std::string& Root();
    // A second folder searched after the root, for assets made at build time.
    static void SetGeneratedRoot(const std::string& folder);
    static const std::string& GeneratedRoot();

    // The file's full path, or "" when the asset does not exist or the path is unsafe.
    static std::string Resolve(std::string_view relativePath);
    static bool Exists(std::string_view relativePath);
    // A text asset is data of ours (levels, settings); one beyond MAX_TEXT_BYTES is refused.
    static std::optional<std::string> LoadText(std::string_view relativePath);
    static constexpr std::uintmax_t MAX_TEXT_BYTES = 16 * 1024 * 1024;
    // Logs the parse error with the path, line and column and returns nullopt on
    // bad JSON (also on JSON nested deeper than MAX_JSON_DEPTH).
    static std::optional<nlohmann::json> LoadJson(std::string_view relativePath);
    // Relative paths of the files directly in a folder, sorted; optionally by extension (".json").
    static std::vector<std::string> ListFolder(std::string_view relativeFolder, std::string_view extension = {});

    // True when a relative path stays inside its root (no absolute path, no "..").
    static bool IsSafeRelativePath(std::string_view relativePath);
};

}  // namespace engine
