// Runs the asset generator into a scratch folder and reads back what it wrote
// through the engine's own loaders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/ui/sprite_loader.h"

namespace fs = std::filesystem;

namespace {

using namespace engine;

// The generator runs once for the whole suite and the tests read its output through static
// members. A tool that was not built leads to skipped tests, while a tool that ran and failed
// makes them fail.
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path tool = fs::path(ROPESLIDE_BINARY_DIR) / "app" / "assetgen";
        // Leaving here keeps the output path empty, which is the sign SetUp uses to skip.
        if (!fs::exists(tool)) return;
        // The process id keeps test processes running at the same time out of each other's folder.
        // Clearing it first removes leftovers from an earlier process with the same id.
        out = fs::temp_directory_path() / ("ropeslide_assetgen_" + std::to_string(::getpid()));
        fs::remove_all(out);
        // The quotes keep paths with spaces in one piece for the shell.
        const std::string cmd = "\"" + tool.string() + "\" \"" + out.string() + "\" > /dev/null";
        exitCode = std::system(cmd.c_str());
    }
    static void TearDownTestSuite() {
        // An empty path means no folder was made, so there is nothing to remove.
        if (!out.empty()) fs::remove_all(out);
    }
    void SetUp() override {
        if (out.empty()) GTEST_SKIP() << "assetgen is not built (build the generated_assets target)";
        ASSERT_EQ(exitCode, 0);
    }

    // A file that cannot be opened gives an empty vector, which the caller's size check then
    // reports.
    static std::vector<uint8_t> Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Reads little-endian bytes whatever the machine's own order; the caller must make sure that
    // four bytes exist at the offset. The top byte is widened to unsigned first, because a value
    // of 128 or more shifted by 24 would not fit a signed int.
    static uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
    }
    static uint16_t U16(const std::vector<uint8_t>& b, size_t at) {
        return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
    }

    static inline fs::path out;
    static inline int exitCode = -1;
};

// Raw header bytes are checked first, against the plain 44-byte layout of format chunk then data
// chunk. Loading the same file through the engine then gives the length and level.
TEST_F(GeneratedAssets, SoundsAreMono16BitWavsOfSensibleLengthAndLevel) {
    struct Expect {
        const char* file;
        float minSeconds, maxSeconds;
    };
    const Expect sounds[] = {
        {"Effects/jump", 0.05f, 1},     {"Effects/pop", 0.03f, 0.5f},     {"Effects/gate_good", 0.1f, 1},
        {"Effects/gate_bad", 0.1f, 1},  {"Effects/hit", 0.05f, 0.5f},     {"Effects/death", 0.2f, 1.5f},
        {"Effects/win", 0.5f, 3},       {"Effects/lose", 0.5f, 3},        {"Effects/coin", 0.1f, 1},
        {"Effects/click", 0.02f, 0.2f}, {"Effects/tower_floor", 0.1f, 1}, {"Effects/chest", 0.3f, 2},
        {"Effects/whoosh", 0.2f, 1},    {"Musics/music_main", 19, 21},
    };
    for (const Expect& e : sounds) {
        SCOPED_TRACE(e.file);
        const fs::path p = out / "Sounds" / (std::string(e.file) + ".wav");
        const std::vector<uint8_t> b = Bytes(p);
        // Must come before the header reads, which reach up to byte 43.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
        // The RIFF size leaves out the tag and the size field itself, 8 bytes; the data size
        // further down leaves out the whole 44-byte header.
        EXPECT_EQ(U32(b, 4), b.size() - 8);
        EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
        EXPECT_EQ(U16(b, 20), 1) << "PCM";
        EXPECT_EQ(U16(b, 22), 1) << "mono";
        EXPECT_EQ(U32(b, 24), 44100u);
        EXPECT_EQ(U32(b, 28), 44100u * 2) << "byte rate";
        EXPECT_EQ(U16(b, 34), 16);
        EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
        EXPECT_EQ(U32(b, 40), b.size() - 44);

        auto clip = AudioClip::LoadWav(p.string());
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name, fs::path(e.file).filename().string());
        EXPECT_GE(clip->Length(), e.minSeconds);
        EXPECT_LE(clip->Length(), e.maxSeconds);
        // The loudest sample must lie above 8191, a quarter of full scale, and below 32767.
        // Widening to int before taking the absolute value lets -32768 count as 32768, so it fails
        // the clipping check too.
        int peak = 0;
        for (int16_t s : clip->samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 32767 / 4) << "audible";
        EXPECT_LT(peak, 32767) << "not clipped";
    }
    // The music loops: its end runs into its start without a click.
    auto music = AudioClip::LoadWav((out / "Sounds" / "Musics" / "music_main.wav").string());
    ASSERT_NE(music, nullptr);
    // The step from last to first sample must stay under 1638, a twentieth of full scale.
    const int jump = std::abs(music->samples.back() - music->samples.front());
    EXPECT_LT(jump, 32767 / 20);
}

TEST_F(GeneratedAssets, SpritesArePngsWithAlphaAndSoftEdges) {
    struct Expect {
        const char* name;
        int width, height;
        bool solidCentre;  // the middle pixel is fully opaque
    };
    const Expect sprites[] = {
        {"panel", 128, 128, true},
        {"button", 256, 112, true},
        {"circle", 128, 128, true},
        {"ring", 128, 128, false},
        {"hint_hand", 128, 160, true},
        {"diamond", 128, 128, true},
        {"progress_frame", 512, 64, false},
        {"progress_fill", 512, 64, true},
        {"lock", 128, 128, true},
        {"tick", 128, 128, false},
        {"star", 128, 128, true},
        {"joystick_base", 256, 256, false},
        {"joystick_handle", 128, 128, true},
        {"arrow", 128, 128, true},
        {"tab_skin", 128, 128, true},
        {"tab_rope", 128, 128, false},
        {"shop_icon", 128, 128, true},
        {"ad_icon", 128, 96, true},
        {"arrow_back", 128, 128, true},
        {"vibration_on", 128, 128, false},
        {"vibration_off", 128, 128, true},
        {"boost_longer_rope", 256, 192, false},
        {"boost_more_people", 256, 192, true},
        {"unlock_crown", 128, 128, true},
        {"unlock_crown_silhouette", 128, 128, true},
        {"unlock_trophy", 128, 128, true},
        {"unlock_trophy_silhouette", 128, 128, true},
        {"unlock_gift", 128, 128, true},
        {"unlock_gift_silhouette", 128, 128, true},
        {"pill", 256, 112, true},
        {"boss", 128, 128, true},
        {"icon_settings", 128, 128, false},
        {"icon_sound", 128, 128, false},
        {"icon_music", 128, 128, false},
        {"icon_vibration", 128, 128, false},
        {"icon_no_internet", 128, 128, false},
        {"I18n/EN", 192, 128, true},
        {"I18n/FR", 192, 128, true},
        {"I18n/ES", 192, 128, true},
    };
    // Textures that tile: opaque all over.
    const Expect textures[] = {{"rope_stripes", 64, 64, true}};
    // Exceptions are switched off for this parse, so a missing or broken index gives a discarded
    // value that fails the array check, rather than a throw that hides the reason.
    nlohmann::json index =
        nlohmann::json::parse(std::ifstream(out / "Sprites" / "sprites.json"), nullptr, false);
    ASSERT_TRUE(index.is_array());
    // The index must match both tables in number, so a sprite added to the generator needs a row
    // here as well.
    EXPECT_EQ(index.size(), std::size(sprites) + std::size(textures));
    for (const Expect& e : textures) {
        SCOPED_TRACE(e.name);
        TextureImage img;
        ASSERT_TRUE(SpriteLoader::Decode((out / "Sprites" / (std::string(e.name) + ".png")).string(), img));
        EXPECT_EQ(img.width, e.width);
        EXPECT_EQ(img.height, e.height);
        // Pixels are four bytes with alpha last, so the walk starts at 3 and steps by 4.
        for (size_t i = 3; i < img.rgba.size(); i += 4)
            ASSERT_EQ(img.rgba[i], 255) << "a tiling texture has no holes";
    }
    for (const Expect& e : sprites) {
        SCOPED_TRACE(e.name);
        TextureImage img;
        ASSERT_TRUE(SpriteLoader::Decode((out / "Sprites" / (std::string(e.name) + ".png")).string(), img));
        EXPECT_EQ(img.width, e.width);
        EXPECT_EQ(img.height, e.height);
        // Rows are stored one after another: pixel (2, 1) of a 128-wide image is pixel 130, with
        // its alpha at byte 523.
        auto alpha = [&img](int x, int y) {
            return img.rgba[(static_cast<size_t>(y) * img.width + x) * 4 + 3];
        };
        EXPECT_EQ(alpha(0, 0), 0) << "transparent corner";
        EXPECT_EQ(alpha(img.width - 1, img.height - 1), 0);
        // A false flag makes no claim about the middle pixel; it may be clear, soft or opaque.
        if (e.solidCentre) {
            EXPECT_EQ(alpha(img.width / 2, img.height / 2), 255);
        }
        // Soft pixels are partly transparent, as smooth outlines leave them. The two counts
        // together must exceed a twentieth of the area, 819 pixels for a 128 by 128 sprite, which
        // a nearly blank picture would not reach.
        int soft = 0, opaque = 0;
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                soft += alpha(x, y) > 0 && alpha(x, y) < 255;
                opaque += alpha(x, y) == 255;
            }
        }
        EXPECT_GT(soft, 20) << "anti-aliased edges";
        EXPECT_GT(opaque + soft, img.width * img.height / 20) << "something is drawn";
        // An entry without a name or width falls back to a default and does not match, so a
        // malformed entry shows up as an unlisted sprite.
        bool listed = false;
        for (const auto& entry : index)
            listed = listed || (entry.value("name", "") == e.name && entry.value("width", 0) == e.width);
        EXPECT_TRUE(listed) << "in sprites.json";
    }
}

TEST_F(GeneratedAssets, SpritesLoadOnceByNameWithRowsBottomUp) {
    const std::string hand = (out / "Sprites" / "hint_hand.png").string();
    const uint32_t id = SpriteLoader::Load(hand);
    ASSERT_NE(id, 0u);
    // A second load of the same path must give the same id, not a second texture.
    EXPECT_EQ(SpriteLoader::Load(hand), id);
    const TextureImage* img = TextureRegistry::Get(id);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->name, "hint_hand");
    // The hand points up: its fingertip is near the top, which the registry keeps in its last rows.
    auto alpha = [img](int x, int y) { return img->rgba[(static_cast<size_t>(y) * img->width + x) * 4 + 3]; };
    // The image is 160 rows high, so row 150 counted from the bottom is row 9 from the top. With
    // the rows the other way up, these two checks would swap their results.
    EXPECT_EQ(alpha(58, 150), 255);
    EXPECT_EQ(alpha(58, 10), 0);
    EXPECT_GE(SpriteLoader::LoadFolder((out / "Sprites").string()), 13);
    // Loading the folder registers sprites under their file names without the extension, which the
    // lookups by name below depend on.
    EXPECT_NE(TextureRegistry::FindByName("joystick_base"), 0u);
    // The index gives stretchable sprites their slice borders.
    const Vector4 panel = SpriteLoader::SliceBorder(TextureRegistry::FindByName("panel"));
    EXPECT_GT(panel.x, 0);
    // A sprite that is not meant to stretch has a border of zero on its four sides.
    EXPECT_EQ(SpriteLoader::SliceBorder(TextureRegistry::FindByName("star")), Vector4(0, 0, 0, 0));
}

// With the assets folder the generator also draws every shop item's tile
// picture, in the item's colour, and fails on an item it cannot draw.
TEST(GeneratedItemTiles, EveryItemOfEveryTypeGetsItsPictureInItsColour) {
    const fs::path tool = fs::path(ROPESLIDE_BINARY_DIR) / "app" / "assetgen";
    if (!fs::exists(tool)) GTEST_SKIP() << "assetgen is not built";
    // This test makes a folder of its own, apart from the fixture's, since it runs the tool with
    // an extra argument.
    const fs::path out = fs::temp_directory_path() / ("ropeslide_item_tiles_" + std::to_string(::getpid()));
    fs::remove_all(out);
    // Gives the tool the assets folder as its second argument and returns the shell's status, 0 on
    // success. Error output is dropped as well, because one of the runs is expected to fail.
    auto run = [&](const fs::path& assets) {
        return std::system(("\"" + tool.string() + "\" \"" + out.string() + "\" \"" + assets.string() +
                            "\" > /dev/null 2>&1")
                               .c_str());
    };
    ASSERT_EQ(run(ROPESLIDE_ASSETS_DIR), 0);

    const fs::path items = fs::path(ROPESLIDE_ASSETS_DIR) / "items";
    const nlohmann::json index = nlohmann::json::parse(std::ifstream(items / "items.json"));
    int pictures = 0;
    for (const auto& file : index["itemTypes"]) {
        const nlohmann::json type = nlohmann::json::parse(std::ifstream(items / file.get<std::string>()));
        // The default item sits outside the item list, so it is put in front to be checked like
        // the others.
        std::vector<nlohmann::json> all{type["defaultItem"]};
        for (const auto& item : type["items"])
            all.push_back(item);
        for (const auto& item : all) {
            const std::string name = item["sprite"];
            SCOPED_TRACE(name);
            TextureImage img;
            ASSERT_TRUE(SpriteLoader::Decode((out / "Sprites" / (name + ".png")).string(), img));
            // An item's own tile colour takes precedence over the colour of its material.
            const nlohmann::json& c =
                item.contains("tileColor") ? item["tileColor"] : item["material"]["color"];
            // The most common opaque colour's hue is the item's.
            long long sum[3] = {0, 0, 0};
            int opaque = 0;
            for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
                // Partly transparent edge pixels are left out, so the average rests on solid
                // colour.
                if (img.rgba[i + 3] < 255) continue;
                for (int k = 0; k < 3; ++k)
                    sum[k] += img.rgba[i + k];
                ++opaque;
            }
            // Requires more than a tenth of the picture to be solid, and so also keeps the
            // averages below from dividing by zero.
            ASSERT_GT(opaque, img.width * img.height / 10);
            const float mean[3] = {sum[0] / (255.0f * opaque), sum[1] / (255.0f * opaque),
                                   sum[2] / (255.0f * opaque)};
            // Shading and details shift the exact colour, so the comparison is just which channel
            // is strongest: averages of 0.2, 0.7 and 0.3 give index 1, green.
            const int brightest = static_cast<int>(std::max_element(mean, mean + 3) - mean);
            const float want[3] = {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
            // A colour such as 0.50, 0.52, 0.48 spreads over just 0.04 and has no clear strongest
            // channel, so the comparison is skipped for it.
            const bool grey = *std::max_element(want, want + 3) - *std::min_element(want, want + 3) < 0.1f;
            if (!grey) {
                EXPECT_EQ(brightest, static_cast<int>(std::max_element(want, want + 3) - want));
            }
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 18) << "two item types of a default and eight items each";

    // An item the generator cannot colour is a failure, not a silent gap.
    const fs::path bad = out / "bad_assets";
    fs::create_directories(bad / "items");
    // These streams are temporaries that close at the end of their statement, so both files are
    // fully written before the tool reads them.
    std::ofstream(bad / "items" / "items.json") << R"({"itemTypes": ["t.json"]})";
    std::ofstream(bad / "items" / "t.json")
        << R"({"itemType": "Hat", "tileArt": "person", "items": [{"itemName": "x", "sprite": "hat_x"}]})";
    EXPECT_NE(run(bad), 0);
    fs::remove_all(out);
}

// A file that is not an image and a path that does not exist both give id 0 instead of stopping
// the program.
TEST(SpriteLoading, FallsBackToWhiteOnABadFile) {
    const fs::path bad =
        fs::temp_directory_path() / ("ropeslide_bad_sprite_" + std::to_string(::getpid()) + ".png");
    std::ofstream(bad) << "not a png";
    LogCapture log;
    // The capture still receives messages with the console off. The setting is global, so it is
    // turned on again before the test ends.
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(SpriteLoader::Load(bad.string()), 0u);
    EXPECT_TRUE(log.Contains("Sprite could not be read"));
    EXPECT_EQ(SpriteLoader::Load("/nonexistent/never_made.png"), 0u);
    Log::SetConsoleEnabled(true);
    fs::remove(bad);
}

}  // namespace
