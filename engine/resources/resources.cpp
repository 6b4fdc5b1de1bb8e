/*
 * Turns relative asset paths into files under two folders, the root and then the optional
 * generated one, and reads them. Resolve is the gate: it checks the path, and Exists, LoadText and
 * LoadJson all go through it, while ListFolder makes the same check itself. Failures are logged
 * where they occur and come back as empty results. Both folders are process-wide, so they should
 * be set before the first load.
 */
#include "engine/resources/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/resources/json_text.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string& RootPath() {
    static std::string root = "assets";
    return root;
}

std::string& GeneratedPath() {
    static std::string generated;
    return generated;
}

}  // namespace

void Resources::SetRoot(const std::string& assetsFolder) { RootPath() = assetsFolder; }
const std::string& Resources::Root() { return RootPath(); }
void Resources::SetGeneratedRoot(const std::string& folder) { GeneratedPath() = folder; }
const std::string& Resources::GeneratedRoot() { return GeneratedPath(); }

bool Resources::IsSafeRelativePath(std::string_view relativePath) {
    if (relativePath.empty()) return false;
    fs::path p(relativePath);
    if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (const auto& part : p) {
        // Compares whole path parts: "a/../b" is refused even though it would end up inside, while
        // "a..b" is an ordinary name and passes.
        if (part == "..") return false;
    }
    return true;
}

std::string Resources::Resolve(std::string_view relativePath) {
    if (!IsSafeRelativePath(relativePath)) return {};
    for (const std::string* root : {&RootPath(), &GeneratedPath()}) {
        // An empty root means not set; joined with the path it would search the working directory
        // instead.
        if (root->empty()) continue;
        fs::path full = fs::path(*root) / relativePath;
        std::error_code ec;
        // The error_code overload returns false on a failure instead of throwing, so the search
        // goes on to the next root.
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return {};
}

bool Resources::Exists(std::string_view relativePath) { return !Resolve(relativePath).empty(); }

std::optional<std::string> Resources::LoadText(std::string_view relativePath) {
    std::string full = Resolve(relativePath);
    if (full.empty()) {
        Log::Warning("Asset not found: " + std::string(relativePath));
        return std::nullopt;
    }
    std::error_code ec;
    const auto bytes = fs::file_size(full, ec);
    // Checked before reading, so an oversized file never reaches memory; exactly 16 MiB still
    // passes. If the size query fails, the open below decides.
    if (!ec && bytes > MAX_TEXT_BYTES) {
        Log::Warning("Asset is too large: " + std::string(relativePath) + " holds " + std::to_string(bytes) +
                     " bytes; at most " + std::to_string(MAX_TEXT_BYTES) + " are read");
        return std::nullopt;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        Log::Warning("Asset could not be read: " + full);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view relativePath) {
    auto text = LoadText(relativePath);
    // LoadText has already logged the reason.
    if (!text) return std::nullopt;
    std::string error;
    auto json = ParseJsonText(*text, &error);
    if (!json) Log::Error("Asset is not valid JSON: " + std::string(relativePath) + " at " + error);
    return json;
}

std::vector<std::string> Resources::ListFolder(std::string_view relativeFolder, std::string_view extension) {
    std::vector<std::string> out;
    // An empty folder stands for the root itself, which the path check alone would refuse.
    if (!relativeFolder.empty() && !IsSafeRelativePath(relativeFolder)) return out;
    for (const std::string* root : {&RootPath(), &GeneratedPath()}) {
        if (root->empty()) continue;
        fs::path dir = fs::path(*root) / relativeFolder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        for (const auto& entry : fs::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file()) continue;
            if (!extension.empty() && entry.path().extension() != extension) continue;
            // Relative with forward slashes on every platform, so the result can go straight back
            // into LoadText.
            std::string rel = (fs::path(relativeFolder) / entry.path().filename()).generic_string();
            // A file present in both roots is listed once; Resolve then picks the one in the first
            // root.
            if (std::find(out.begin(), out.end(), rel) == out.end()) out.push_back(rel);
        }
    }
    // Directory iteration has no set order.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace engine
