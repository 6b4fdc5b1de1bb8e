/*
 * Checks that level 1 parses as it stands, then spoils one rope value at a time in a copy of its
 * JSON and expects ParseLevel to refuse the level. Rejection alone is not enough: the errors must
 * also name the file label passed in and the faulty field.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/level_file.h"
#include "tests/rope/rope_fixture.h"

namespace {

bool AnyContains(const std::vector<std::string>& errors, const std::string& text) {
    for (const auto& e : errors)
        if (e.find(text) != std::string::npos) return true;
    return false;
}

TEST(RopeLevelFile, BadRopeFieldsRejectTheLevelNamingFileAndField) {
    struct Case {
        const char* name;
        const char* pointer;  // JSON pointer into the level
        nlohmann::json value;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"stop behind the reel", "/rope/tenserStop", {-20, 6.3, 0}, "rope.tenserStop"},
        {"far pole left of the start", "/rope/pole", {-12, 1.5, 0}, "rope.pole"},
        {"rope of no length", "/rope/ropeLength", -3, "rope.ropeLength"},
        {"too few particles", "/rope/particles", 1, "rope.particles"},
        {"a peg that is no point", "/rope/pegs/1", "high", "rope.pegs[1]"},
        {"a start pole out of the world", "/rope/startPole", {1e9, 0, 0}, "rope.startPole"},
        {"missing far pole", "/rope/pole", nullptr, "rope.pole"},
    };
    const nlohmann::json good = LoadLevelJson("1");
    std::vector<std::string> errors;
    ASSERT_TRUE(ParseLevel("levels/1.json", good, &errors).has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json level = good;
        // A null value stands for a missing key. The erase names pole itself and ignores the
        // case's pointer, so a case for another missing key needs its own handling here.
        if (c.value.is_null()) {
            level["rope"].erase("pole");
        } else {
            level[nlohmann::json::json_pointer(c.pointer)] = c.value;
        }
        // Messages left from an earlier case must not satisfy the searches below.
        errors.clear();
        EXPECT_FALSE(ParseLevel("levels/1.json", level, &errors).has_value());
        EXPECT_TRUE(AnyContains(errors, "levels/1.json")) << ::testing::PrintToString(errors);
        EXPECT_TRUE(AnyContains(errors, c.field)) << ::testing::PrintToString(errors);
    }
}

}  // namespace
