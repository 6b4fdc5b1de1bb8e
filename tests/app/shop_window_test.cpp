// The shop in a real window under Xvfb: from the main screen a real X input
// tool opens the shop, unlocks a skin with diamonds, goes back and plays level
// 1; the crowd of that level is drawn in the skin's colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/graphics/texture_registry.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/sprite_loader.h"
#include "tests/support/window_session.h"

namespace fs = std::filesystem;

namespace {

constexpr int SHOT_EVERY = 60;
constexpr int FRAMES = 2700;

struct Hsv {
    float h, s, v;
};

Hsv ToHsv(float r, float g, float b) {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    if (d > 1e-5f) {
        if (mx == r)
            h = 60 * std::fmod((g - b) / d + 6, 6.0f);
        else if (mx == g)
            h = 60 * ((b - r) / d + 2);
        else
            h = 60 * ((r - g) / d + 4);
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}

struct Shot {
    int frame = 0;
    bool shop = false;    // the shop's dark header is on screen
    int skinPixels = 0;   // pixels of the skin's hue where the crowd slides and lands
    int abovePixels = 0;  // the same high on the screen, where the tower comes into view
};

// Reads the screenshots and counts the strongly coloured pixels of the skin's
// hue in the band where level 1's crowd slides off the rope and lands: right of
// the start ledge (whose waiting people wear the skin too), below the gate and
// the tower (whose floors take the skin's colour as they fill).
std::vector<Shot> ReadShots(const fs::path& dir, float skinHue) {
    std::vector<Shot> shots;
    for (int frame = SHOT_EVERY; frame <= FRAMES; frame += SHOT_EVERY) {
        const fs::path file = dir / ("shot" + std::to_string(frame) + ".png");
        engine::TextureImage img;
        if (!fs::exists(file) || !engine::SpriteLoader::Decode(file.string(), img)) continue;
        auto at = [&img](int x, int y) {  // y from the top
            const size_t i = (static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4;
            return std::array<float, 3>{img.rgba[i] / 255.0f, img.rgba[i + 1] / 255.0f,
                                        img.rgba[i + 2] / 255.0f};
        };
        Shot shot;
        shot.frame = frame;
        const auto top = at(img.width / 2, 8);
        shot.shop = top[0] < 0.2f && top[1] < 0.2f && top[2] < 0.35f;
        for (int y = 240; y < 720; ++y) {
            for (int x = 180; x < img.width; ++x) {
                const auto c = at(x, y);
                const Hsv p = ToHsv(c[0], c[1], c[2]);
                if (p.s <= 0.6f || p.v <= 0.25f || std::fabs(p.h - skinHue) >= 10) continue;
                if (y >= 575) ++shot.skinPixels;
                if (y < 340) ++shot.abovePixels;
            }
        }
        shots.push_back(shot);
    }
    return shots;
}

TEST(ShopWindow, ASkinUnlockedWithDiamondsDressesTheNextLevelsCrowd) {
    using testing_support::HaveTool;
    if (!HaveTool("xvfb-run") || !HaveTool("xdotool"))
        GTEST_SKIP() << "xvfb-run or xdotool is missing; the window test needs both";
    const std::string game = std::string(ROPESLIDE_BINARY_DIR) + "/app/ropeslide";
    ASSERT_TRUE(fs::exists(game)) << "build the ropeslide target first";

    const fs::path dir = fs::temp_directory_path() / ("rs_shop_window_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The game's assets with advertisements that never fill, so no interstitial
    // stands between a tap and what it does.
    const fs::path assets = dir / "assets";
    fs::copy(ROPESLIDE_ASSETS_DIR, assets, fs::copy_options::recursive);
    {
        nlohmann::json ads =
            nlohmann::json::parse(std::ifstream(assets / "settings" / "sim_ad_mediation.json"));
        ads["fillRate"] = 0.0;
        std::ofstream(assets / "settings" / "sim_ad_mediation.json") << ads.dump(2);
    }
    // A player with 30 diamonds who owns every skin but one, so that the random
    // unlock can only be that one: the strong colour nearest to cyan, which
    // nothing else in level 1 (sky, gates, enemies, rope) wears.
    const nlohmann::json skins = nlohmann::json::parse(std::ifstream(assets / "items" / "skins.json"));
    const std::string skinType = skins["itemType"];
    auto hsvOf = [](const nlohmann::json& item) {
        const auto& c = item["material"]["color"];
        return ToHsv(c[0].get<float>(), c[1].get<float>(), c[2].get<float>());
    };
    const nlohmann::json* lastItemPtr = nullptr;
    for (const auto& item : skins["items"]) {
        const Hsv h = hsvOf(item);
        if (h.s > 0.6f && (!lastItemPtr || std::fabs(h.h - 180) < std::fabs(hsvOf(*lastItemPtr).h - 180)))
            lastItemPtr = &item;
    }
    ASSERT_NE(lastItemPtr, nullptr);
    const nlohmann::json& lastItem = *lastItemPtr;
    const std::string unlocked = lastItem["itemName"];
    std::string owned = "default,";
    for (const auto& item : skins["items"])
        if (item["itemName"] != unlocked) owned += item["itemName"].get<std::string>() + ",";
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open((dir / "store.db").string()));
        // A returning player: the first-run defaults are written already.
        store.SetInt("valuesSet", 1);
        store.SetInt("level", 1);
        store.SetInt("skinsBoughtWithDiamonds", 0);
        store.SetInt("diamonds", 30);
        store.SetString(skinType, "default");
        store.SetString("all" + skinType, owned);
        store.Close();
    }
    const Hsv skin = hsvOf(lastItem);

    std::ostringstream shots;
    for (int frame = SHOT_EVERY; frame <= FRAMES; frame += SHOT_EVERY)
        shots << " --screenshot-at " << frame << " \""
              << (dir / ("shot" + std::to_string(frame) + ".png")).string() << "\"";
    const nlohmann::json level = nlohmann::json::parse(std::ifstream(assets / "levels" / "1.json"));
    std::ostringstream script;
    script << "#!/bin/sh\nset -u\n";
    script << testing_support::StartAndFindWindow("\"" + game + "\" --assets \"" + assets.string() +
                                                  "\" --data-dir \"" + dir.string() + "\" --frames " +
                                                  std::to_string(FRAMES) + shots.str() + " > \"" +
                                                  (dir / "game.txt").string() + "\" 2>&1");
    script << "sleep 3\n";                                          // the main screen with level 1
    script << testing_support::ClickAt(60, 278) << "sleep 2.5\n";   // the shop button
    script << testing_support::ClickAt(140, 900) << "sleep 1.5\n";  // unlock with diamonds
    script << testing_support::ClickAt(50, 55) << "sleep 3\n";      // back to the game
    script << testing_support::ClickAt(270, 480) << "sleep 1\n";    // tap to play
    script << testing_support::ReplayTrack(level["solution"]) << "sleep 6\n";
    // Until the game has played its frames, or at most a minute more.
    script << "for _ in $(seq 1 600); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
              "kill $pid 2>/dev/null\nwait $pid\nexit 0\n";
    std::ofstream(dir / "play.sh") << script.str();
    const std::string command = "timeout 150 xvfb-run -a -s \"-screen 0 540x960x24\" sh \"" +
                                (dir / "play.sh").string() + "\" > \"" + (dir / "run.txt").string() +
                                "\" 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream gameLog(dir / "game.txt");
    const std::string logText((std::istreambuf_iterator<char>(gameLog)), {});
    ASSERT_EQ(status, 0) << logText;

    engine::KeyValueStore store;
    ASSERT_TRUE(store.Open((dir / "store.db").string()));
    EXPECT_EQ(store.GetString(skinType), unlocked) << logText;
    EXPECT_EQ(store.GetString("all" + skinType), owned + unlocked + ",");
    EXPECT_EQ(store.GetInt("skinsBoughtWithDiamonds"), 1);
    EXPECT_GE(store.GetInt("diamonds"), 25) << "30 less the first price, 5";
    EXPECT_EQ(store.GetInt("level"), 2) << "level 1 was won after the shop";
    store.Close();

    const std::vector<Shot> seen = ReadShots(dir, skin.h);
    ASSERT_FALSE(seen.empty());
    const auto firstShop = std::find_if(seen.begin(), seen.end(), [](const Shot& s) { return s.shop; });
    ASSERT_NE(firstShop, seen.end()) << "the shop was never on screen";
    for (auto s = seen.begin(); s != firstShop; ++s)
        EXPECT_LT(s->skinPixels, 20) << "frame " << s->frame
                                     << ": before the shop the crowd wears the default";
    const auto back = std::find_if(firstShop, seen.end(), [](const Shot& s) { return !s.shop; });
    ASSERT_NE(back, seen.end()) << "the game never came back from the shop";
    int most = 0;
    for (auto s = back; s != seen.end(); ++s)
        if (s->abovePixels < 20) most = std::max(most, s->skinPixels);
    std::ostringstream counts;
    for (const Shot& s : seen)
        counts << s.frame << (s.shop ? "S" : "") << ":" << s.skinPixels << "/" << s.abovePixels << " ";
    EXPECT_GT(most, 300) << counts.str()
                         << "\n"
                            "no screenshot of level 1 after the shop shows the crowd in the skin's colour";
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace
