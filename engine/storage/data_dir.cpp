/*
 * Chooses the data directory from the first usable source: the command line, environment
 * variables, then a folder under the working directory. It neither creates the directory nor
 * checks that it exists.
 */
#include "engine/storage/data_dir.h"

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::string ResolveDataDir(const std::string& commandLineOverride) {
    namespace fs = std::filesystem;
    if (!commandLineOverride.empty()) return commandLineOverride;
    if (std::string dir = Env("ROPESLIDE_DATA_DIR"); !dir.empty()) return dir;
    // A relative XDG_DATA_HOME is passed over and HOME is tried next.
    if (std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty() && fs::path(xdg).is_absolute()) {
        return (fs::path(xdg) / "ropeslide").string();
    }
    if (std::string home = Env("HOME"); !home.empty()) return (fs::path(home) / ".local/share/ropeslide").string();
    return "./ropeslide-data";
}

}  // namespace engine
