// Each layer may include only itself and the layers above it:
// engine <- services <- game folders <- level <- content <- app.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file may include from its own number or a smaller one: level (3) may use frame (2), not the
// reverse. Folders that share a 2 may include one another.
const std::map<std::string, int> LAYER_OF_FOLDER = {
    {"engine", 0}, {"services", 1}, {"frame", 2},     {"rope", 2},  {"crowd", 2},   {"battle", 2},
    {"render", 2}, {"meta", 2},     {"publisher", 2}, {"level", 3}, {"content", 4}, {"app", 5},
};

// Libraries only the engine may use directly.
const std::vector<std::string> ENGINE_ONLY_HEADERS = {
    "SDL",         "GL/",          "epoxy/",      "sqlite3.h",  "curl/",    "AL/",
    "libavcodec/", "libavformat/", "libswscale/", "libavutil/", "httplib.h"};

// The development publisher server is a program beside the game, not part of
// it: it speaks HTTP and keeps what arrives in SQLite itself.
const std::string STANDALONE_SERVER = "app/publisher_server/";

// Standard headers and folders outside the map get -1, which is below every layer, so the layer
// check lets them through.
int LayerOf(const std::string& topFolder) {
    auto it = LAYER_OF_FOLDER.find(topFolder);
    return it == LAYER_OF_FOLDER.end() ? -1 : it->second;
}

TEST(Layering, NoFileIncludesALowerLayerOrAnEngineOnlyLibrary) {
    const fs::path root = ROPESLIDE_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
    std::vector<std::string> violations;
    int filesChecked = 0;
    for (const auto& [folder, layer] : LAYER_OF_FOLDER) {
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
            ++filesChecked;
            std::ifstream in(entry.path());
            std::string line;
            int lineNo = 0;
            while (std::getline(in, line)) {
                ++lineNo;
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string target = m[1];
                const std::string where =
                    fs::relative(entry.path(), root).string() + ":" + std::to_string(lineNo);
                // Without a slash, find gives npos and substr returns the whole name, so "vector"
                // is looked up as it stands and gets -1.
                const int targetLayer = LayerOf(target.substr(0, target.find('/')));
                if (targetLayer > layer) violations.push_back(where + " includes " + target);
                // rfind with position 0 tests for a prefix. The engine, layer 0, may use these
                // libraries; the server is let off this rule but not the layer rule above.
                if (layer > 0 && where.rfind(STANDALONE_SERVER, 0) != 0) {
                    for (const auto& lib : ENGINE_ONLY_HEADERS) {
                        if (target.rfind(lib, 0) == 0) violations.push_back(where + " uses " + target);
                    }
                }
            }
        }
    }
    // Missing folders are skipped, so a wrong source root would yield no violations at all; this
    // keeps such a run from passing.
    EXPECT_GT(filesChecked, 0);
    // Violations are gathered first and reported one by one, so a single run names them all.
    for (const auto& v : violations)
        ADD_FAILURE() << v;
}

}  // namespace
