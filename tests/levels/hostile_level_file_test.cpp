// Level files as a hostile tester writes them: each is refused at load with a
// message that names the file and the field, without crashing, hanging or
// growing memory (the big counts are refused by their caps before any work).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "content/level_file.h"
#include "engine/resources/resources.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// One refused case: its file text is built from the authored level 1, so everything except the
// edit stays valid, and the refusal can be pinned to the edited field.
struct HostileLevel {
    // Ends the generated test's name, so it must be unique in the list and use letters, digits and
    // underscores only.
    const char* name;
    std::function<std::string(json level)> file;  // the text of levels/1.json, from level 1 as authored
    const char* message;                          // part of the line that names what is wrong
};

// gtest finds this by argument-dependent lookup and prints the case's name in its output; without
// it the struct would be shown as raw bytes.
void PrintTo(const HostileLevel& c, std::ostream* os) {
    *os << c.name;
}

// Edits level 1 and writes it out as JSON text.
std::function<std::string(json)> Edit(std::function<void(json&)> change) {
    // The level arrives by value, so the change works on a private copy. The change is captured by
    // copy too, because the returned function outlives this call.
    return [change](json level) {
        change(level);
        return level.dump(1);
    };
}

json Repeated(const json& item, size_t n) {
    // Going through a vector makes the result a JSON array of n copies, whatever kind of value the
    // item is.
    return json(std::vector<json>(n, item));
}

// Gives each case a temporary assets root that holds a single level file, and puts the real root
// back afterwards.
class HostileLevelFile : public ::testing::TestWithParam<HostileLevel> {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's directory.
        root = fs::temp_directory_path() / ("rs_hostile_levels_" + std::to_string(::getpid()));
        fs::create_directories(root / "levels");
    }
    void TearDown() override {
        // The resource root is shared by the whole process, so it must point at the real assets
        // again before the directory goes; a later test would otherwise look for its files in a
        // deleted place.
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
        fs::remove_all(root);
    }
    fs::path root;
};

// The order matters: the authored level is read under the real root, its edited form is written to
// the temporary one, and the root is switched just before loading.
TEST_P(HostileLevelFile, IsRefusedNamingTheFileAndField) {
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    const auto authored = engine::Resources::LoadJson("levels/1.json");
    ASSERT_TRUE(authored);
    // The stream is a temporary that closes at the end of this statement, so the text is fully on
    // disk before the loader opens the file.
    std::ofstream(root / "levels" / "1.json") << GetParam().file(*authored);
    engine::Resources::SetRoot(root.string());

    testing_support::Harness h;
    EXPECT_FALSE(LoadLevelFile("1").has_value());
    EXPECT_TRUE(h.log.Contains("Level file rejected: levels/1.json"));
    // The file name and the expected text must stand in the same log entry; two entries with one
    // half each do not count.
    bool named = false;
    for (const auto& entry : h.log.Entries())
        named = named || (entry.message.find("levels/1.json") != std::string::npos &&
                          entry.message.find(GetParam().message) != std::string::npos);
    EXPECT_TRUE(named) << "no line names levels/1.json and says \"" << GetParam().message << "\"";
}

// A valid drag for the cases to build on. It is const, so a case copies it before adding its own
// steps.
const json DRAG = {{"t", 0.5}, {"type", "drag"}, {"from", {100, 500}}, {"to", {400, 500}}, {"duration", 1}};

INSTANTIATE_TEST_SUITE_P(
    Levels, HostileLevelFile,
    ::testing::Values(
        // The text itself.
        HostileLevel{"NestedTooDeep",
                     [](json) {
                         // The text before the brackets is 23 characters long and its object is
                         // already level 1. The bracket in column 23 + 64 = 87 therefore opens
                         // level 65, the first one past the limit, and the expected message names
                         // exactly that column.
                         return R"({"name": "1", "theme": )" + std::string(100000, '[') +
                                std::string(100000, ']') + "}";
                     },
                     "at line 1, column 87: nested deeper than 64 levels"},
        HostileLevel{"NumberBeyondADouble", [](json) { return R"({"name": "1", "theme": 1e999})"; },
                     "number overflow parsing '1e999'"},
        HostileLevel{"SyntaxError", [](json) { return "{\n  \"name\": \"1\",\n  \"theme\" 3\n}\n"; },
                     "at line 3, column 11: syntax error"},
        // Counts beyond their caps.
        HostileLevel{"ThousandGates", Edit([](json& l) { l["gates"] = Repeated(l["gates"][0], 1000); }),
                     "gates: has 1000 entries; at most 50"},
        HostileLevel{"ThousandPickups", Edit([](json& l) {
                         // The braces form one JSON array of three numbers, a single point, which
                         // is then repeated.
                         l["pickups"] = Repeated({0, 5, 0}, 1000);
                     }),
                     "pickups: has 1000 entries"},
        HostileLevel{"TenThousandEnemies", Edit([](json& l) {
                         l["battle"]["enemies"] = Repeated(l["battle"]["enemies"][0], 10000);
                     }),
                     "battle.enemies: has 10000 entries"},
        HostileLevel{"ThousandPegs", Edit([](json& l) {
                         l["rope"]["pegs"] = Repeated({0, 5, 0}, 1000);
                     }),
                     "rope.pegs: has 1000 entries"},
        HostileLevel{"FiftyOneFloors",
                     Edit([](json& l) { l["tower"]["floors"] = Repeated(l["tower"]["floors"][0], 51); }),
                     "tower.floors: has 51 entries"},
        HostileLevel{"DragOfATrillionSteps", Edit([](json& l) {
                         json drag = DRAG;
                         // This count does not fit in 32 bits, so it has to be compared with the
                         // limit before it is narrowed to an int.
                         drag["steps"] = 1000000000000;
                         l["solution"] = json::array({drag});
                     }),
                     "solution: entry 0: field 'steps' must be at most"},
        HostileLevel{"TrackOfTooManyEvents", Edit([](json& l) {
                         json drag = DRAG;
                         // The limit tested here is on the whole track: 11 drags of 10000 steps
                         // make 110000, while ten would make 100000 from their steps alone.
                         drag["steps"] = 10000;
                         l["solution"] = Repeated(drag, 11);
                     }),
                     "beyond 100000 events"},
        HostileLevel{
            "FrameAtTheTopOfInt64", Edit([](json& l) {
                // The largest signed 64-bit value: adding even one frame to it would overflow, so
                // the limit must be checked before any arithmetic.
                l["solution"] = json::array({{{"frame", INT64_MAX}, {"type", "down"}, {"x", 1}, {"y", 2}}});
            }),
            "solution: entry 0: field 'frame' must be at most"},
        HostileLevel{"PointerBeyondInt", Edit([](json& l) { l["solution"][0]["pointer"] = 4294967295u; }),
                     "solution: entry 0: field 'pointer' must be at most"},
        // Numbers outside the world.
        HostileLevel{"GateAtInfinity", Edit([](json& l) {
                         // 1e39 is an ordinary double but lies above the largest float, about
                         // 3.4e38, so it becomes infinity once stored as a float. The 3e38 in the
                         // cases below still fits a float, which means a test for infinity alone
                         // would let it through.
                         l["gates"][0]["position"] = {1e39, 0, 0};
                     }),
                     "gates[0].position: must lie within 1000 units"},
        HostileLevel{"TowerFarAway", Edit([](json& l) {
                         l["tower"]["position"] = {3e38, 0, 0};
                     }),
                     "tower.position: must lie within"},
        HostileLevel{"LandingFarAway", Edit([](json& l) {
                         l["landPosition"] = {0, -3e38, 0};
                     }),
                     "landPosition: must lie within"},
        HostileLevel{"PathFarAway", Edit([](json& l) {
                         l["tower"]["path"][2] = {0, 0, 3e38};
                     }),
                     "tower.path[2].point: must lie within"},
        // Well formed, yet nobody could play it.
        HostileLevel{"NobodyOnTheLedge", Edit([](json& l) { l["ledge"]["count"] = 0; }), "ledge.count"},
        HostileLevel{"NoRopeCourse", Edit([](json& l) { l.erase("rope"); }), "rope: is missing"},
        HostileLevel{"NoLedge", Edit([](json& l) { l.erase("ledge"); }), "ledge: is missing"},
        HostileLevel{"PegsThatFillTheCourse", Edit([](json& l) { l["rope"]["pegRadius"] = 20; }),
                     "rope.pegRadius"},
        HostileLevel{"TowerPathOfOnePoint", Edit([](json& l) {
                         // The number of points stays the same but they all coincide. The error
                         // names index 1 because that is the first point with another before it.
                         for (auto& p : l["tower"]["path"])
                             p = l["tower"]["path"][0];
                     }),
                     "tower.path[1]: must lie apart from the point before it"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart to the refusals: if the loader turned down level 1 itself, the cases above could
// fail to load for reasons unrelated to their edits. As a plain TEST it does not run the fixture's
// SetUp and reads the real assets.
TEST(HostileLevelFile, TheAuthoredLevelOneIsAccepted) {
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    testing_support::Harness h;
    EXPECT_TRUE(LoadLevelFile("1").has_value());
}

}  // namespace
