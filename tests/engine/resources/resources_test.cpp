/*
 * Builds a small asset folder in the temp directory, makes it the asset root, and checks loading,
 * listing and the logged reasons for failed loads.
 */
#include "engine/resources/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/harness.h"

namespace fs = std::filesystem;

TEST(Resources, LoadsListsAndRefusesPathsOutsideTheAssets) {
    testing_support::Harness h;
    fs::path root = fs::temp_directory_path() / ("rs_res_" + std::to_string(::getpid()));
    fs::create_directories(root / "levels");
    std::ofstream(root / "levels" / "1.json") << R"({"name": "1"})";
    std::ofstream(root / "levels" / "bad.json") << "{ not json";
    // This file exists one level above the root set below, so failing to load it by relative or
    // absolute path shows a refusal, not a missing file.
    std::ofstream(root / "secret.txt") << "outside";
    engine::Resources::SetRoot((root / "levels").string());

    auto good = engine::Resources::LoadJson("1.json");
    ASSERT_TRUE(good);
    EXPECT_EQ((*good)["name"], "1");
    EXPECT_FALSE(engine::Resources::LoadJson("bad.json"));
    EXPECT_TRUE(h.log.Contains("not valid JSON: bad.json"));
    EXPECT_FALSE(engine::Resources::LoadText("missing.json"));
    EXPECT_TRUE(h.log.Contains("Asset not found: missing.json"));
    EXPECT_FALSE(engine::Resources::LoadText("../secret.txt"));
    EXPECT_FALSE(engine::Resources::LoadText((root / "secret.txt").string()));
    EXPECT_EQ(engine::Resources::ListFolder("", ".json"), (std::vector<std::string>{"1.json", "bad.json"}));

    // The root is static state shared with later tests, so it is set again before the folder is
    // deleted.
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    fs::remove_all(root);
}
