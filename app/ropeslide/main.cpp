// The game's executable. Until the game's scenes exist it runs a small demo
// scene headless and reports what it ran.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/store_system.h"

namespace {

struct Options {
    bool headless = false;
    std::string assets = "assets";
    std::string dataDir;
    int frames = 300;
    uint64_t seed = 1;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--assets") {
            o.assets = next("--assets");
        } else if (a == "--data-dir") {
            o.dataDir = next("--data-dir");
        } else if (a == "--frames") {
            o.frames = std::atoi(next("--frames").c_str());
        } else if (a == "--seed") {
            o.seed = std::strtoull(next("--seed").c_str(), nullptr, 10);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
        }
    }
    return o;
}

class DemoSpinner : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        transform().Rotate({0, 90 * engine::Time::DeltaTime(), 0});
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    engine::Random::InitState(options.seed);
    engine::Resources::SetRoot(options.assets);

    engine::World world;
    std::string dataDir = engine::ResolveDataDir(options.dataDir);
    world.AddSystem<engine::StoreSystem>(dataDir + "/" + engine::STORE_FILE_NAME);

    int launches = engine::PlayerPrefs::GetInt("demoLaunches") + 1;
    engine::PlayerPrefs::SetInt("demoLaunches", launches);

    world.RegisterScene("demo", 0, [](engine::Scene& scene) {
        scene.CreateObject("Spinner").AddComponent<DemoSpinner>();
    });
    engine::SceneManager::LoadScene("demo");
    for (int i = 0; i < options.frames; ++i) world.StepFrame(1.0 / 60.0);

    auto* spinner = engine::FindObjectOfType<DemoSpinner>();
    std::printf("ropeslide demo: %d frames headless, %d updates, %.1f s game time, launch %d, store %s\n",
                options.frames, spinner ? spinner->updates : 0, engine::Time::Now(), launches, dataDir.c_str());
    return 0;
}
