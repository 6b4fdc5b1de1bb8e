// Generates the game's own sounds and UI sprites: assetgen <output folder> [<assets folder>].
// Writes <out>/Sounds/Effects/*.wav, <out>/Sounds/Musics/*.wav,
// <out>/Sprites/*.png and <out>/Sprites/sprites.json (sizes and slice borders),
// and <out>/Videos/promo.mp4 (the cross-promotion box's test video).
// With the assets folder, also the tile pictures of the shop's items it lists.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/assetgen/promo_video.h"
#include "app/assetgen/shop_sprites.h"
#include "app/assetgen/sprites.h"
#include "app/assetgen/synth.h"
#include "app/assetgen/wav_writer.h"

namespace fs = std::filesystem;

// Bad arguments return 2 and a folder that cannot be made returns 1 at once. After that a failure
// is only counted, so one bad asset does not stop the rest, and the count turns into exit code 1
// at the end.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: assetgen <output folder> [<assets folder>]\n");
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path effects = out / "Sounds" / "Effects";
    const fs::path musics = out / "Sounds" / "Musics";
    const fs::path sprites = out / "Sprites";
    const fs::path videos = out / "Videos";
    std::error_code ec;
    // create_directories makes missing parents too and reports no error for a folder that is
    // already there, so the tool can run again over its earlier output.
    for (const fs::path& dir : {effects, musics, sprites, videos}) {
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "assetgen: cannot create %s: %s\n", dir.string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    int failures = 0;
    // Takes the outcome of each write below. It captures the counter by reference, so every call
    // adds to the total tested before the final message.
    auto check = [&failures](bool ok, const fs::path& path) {
        if (!ok) {
            std::fprintf(stderr, "assetgen: could not write %s\n", path.string().c_str());
            ++failures;
        }
    };

    for (const assetgen::Sound& s : assetgen::MakeEffects()) {
        const fs::path p = effects / (s.name + ".wav");
        check(assetgen::WriteWav(p.string(), s.samples), p);
    }
    const assetgen::Sound music = assetgen::MakeMusic(20);
    check(assetgen::WriteWav((musics / (music.name + ".wav")).string(), music.samples),
          musics / (music.name + ".wav"));

    std::vector<assetgen::Sprite> all = assetgen::MakeSprites();
    // The loop keeps the returned vector alive while it runs, so its sprites can be moved out
    // rather than copied with their pixels.
    for (assetgen::Sprite& s : assetgen::MakeShopSprites())
        all.push_back(std::move(s));
    if (argc == 3) {
        // A bad item only loses its own picture: the sprites that were made are still written, but
        // each message adds a failure and so makes the exit code 1.
        std::vector<std::string> errors;
        for (assetgen::Sprite& s : assetgen::MakeItemSprites(argv[2], errors))
            all.push_back(std::move(s));
        for (const std::string& e : errors) {
            std::fprintf(stderr, "assetgen: %s\n", e.c_str());
            ++failures;
        }
    }

    const fs::path index = sprites / "sprites.json";
    std::ofstream json(index);
    json << "[\n";
    // The separator goes before each entry but the first, since JSON allows no comma after the
    // last one.
    bool first = true;
    for (const assetgen::Sprite& s : all) {
        const fs::path p = sprites / (s.name + ".png");  // a name may hold a folder ("I18n/EN")
        // The result in ec is not read here: if the folder is missing, WritePng cannot open its
        // file and check counts that.
        fs::create_directories(p.parent_path(), ec);
        check(assetgen::WritePng(p.string(), s), p);
        json << (first ? "" : ",\n") << "  {\"name\": \"" << s.name << "\", \"width\": " << s.width
             << ", \"height\": " << s.height << ", \"border\": [" << s.border[0] << ", " << s.border[1]
             << ", " << s.border[2] << ", " << s.border[3] << "]}";
        first = false;
    }
    json << "\n]\n";
    check(static_cast<bool>(json), index);

    check(assetgen::WritePromoVideo((videos / "promo.mp4").string()), videos / "promo.mp4");

    if (failures > 0) return 1;
    std::printf("assetgen: wrote sounds, sprites and a video to %s\n", out.string().c_str());
    return 0;
}
