// The game: a window where there is a display (mouse as finger), or headless
// play of the stored level and the ones after it with their solutions.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ropeslide/screen_report.h"
#include "content/game_systems.h"
#include "content/level_checker.h"
#include "content/level_editor_scene.h"
#include "content/level_runner.h"
#include "content/main_scene.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/number_text.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/system_info.h"
#include "engine/device/system_language.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/window.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/net/web_requests.h"
#include "engine/resources/resources.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/store_system.h"
#include "frame/game_config.h"
#include "frame/strings.h"
#include "publisher/device_info.h"

namespace {

struct Options {
    bool headless = false;
    std::string assets = "assets";
    std::string dataDir;
    uint64_t seed = 0;
    bool seedGiven = false;
    int maxLevels = -1;
    std::string recordPath;
    // Screenshots by frame number; the option may be given several times.
    std::vector<std::pair<long, std::string>> screenshots;
    bool screenReport = false;  // each screenshot also gets FILE.json: what it shows, for the window test
    long maxFrames = -1;
    bool checkLevels = false;
    bool levelEditor = false;
    std::vector<std::pair<const GameConfig::Switch*, bool>> switches;  // in the order given
};

// --record and --screenshot-at act only in a window; a run without one says so.
void WarnWindowOnly(const Options& o) {
    if (!o.recordPath.empty())
        std::fprintf(stderr, "--record records a window session; this run records nothing\n");
    if (!o.screenshots.empty())
        std::fprintf(stderr, "--screenshot-at needs a window; this run takes no screenshot\n");
}

void ApplySwitches(const Options& o) {
    for (const auto& [s, value] : o.switches)
        *s->value = value;
}

void Usage() {
    std::printf(
        "ropeslide [--headless] [--max-levels N] [--data-dir DIR] [--assets DIR] [--seed N]\n"
        "          [--record FILE] [--screenshot-at FRAME FILE] [--screen-report] [--frames N]\n"
        "ropeslide --check-levels [--assets DIR]\n"
        "ropeslide --level-editor [--data-dir DIR] [--assets DIR] [--screenshot-at FRAME FILE] [--frames N]\n"
        "any of them: [--switch NAME] [--switch NAME=off] ... to choose a variant of the game\n"
        "switches (start value; * = each level's own value replaces it when the level starts):\n");
    for (const GameConfig::Switch& s : GameConfig::Switches())
        std::printf("  %-30s %s%s\n", s.name, s.defaultValue ? "on" : "off", s.perLevel ? " *" : "");
}

// Frames and levels no run comes near; the bounds keep the counters in range.
constexpr long MAX_FRAMES = 1000000000;
constexpr int MAX_LEVELS = 1000000;

[[noreturn]] void Refuse(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](const char* name) -> const char* {
            if (i + 1 >= argc) Refuse(std::string(name) + " needs a value");
            return argv[++i];
        };
        // A folder or file name; an empty one would quietly mean something else.
        auto name = [&](const char* flag, const char* what) -> std::string {
            std::string value = next(flag);
            if (value.empty()) Refuse(std::string(flag) + " needs " + what + ", not an empty name");
            return value;
        };
        auto number = [&]<typename T>(const char* flag, T lo, T hi) -> T {
            const std::string text = next(flag);
            if (auto value = engine::ParseWholeNumber<T>(text, lo, hi)) return *value;
            Refuse(std::string(flag) + ": \"" + text + "\" is not a whole number from " + std::to_string(lo) +
                   " to " + std::to_string(hi));
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--assets") {
            o.assets = name("--assets", "a folder");
        } else if (a == "--data-dir") {
            // An empty folder name would fall back to the player's real store.
            o.dataDir = name("--data-dir", "a folder");
        } else if (a == "--seed") {
            o.seed = number("--seed", uint64_t{0}, std::numeric_limits<uint64_t>::max());
            o.seedGiven = true;
        } else if (a == "--max-levels") {
            o.maxLevels = number("--max-levels", 1, MAX_LEVELS);
        } else if (a == "--record") {
            o.recordPath = name("--record", "a file");
        } else if (a == "--screenshot-at") {
            const long frame = number("--screenshot-at", 1L, MAX_FRAMES);
            o.screenshots.emplace_back(frame, name("--screenshot-at", "a file after the frame"));
        } else if (a == "--screen-report") {
            o.screenReport = true;
        } else if (a == "--frames") {
            o.maxFrames = number("--frames", 1L, MAX_FRAMES);
        } else if (a == "--switch") {
            const std::string setting = next("--switch");
            bool value = true;
            const GameConfig::Switch* s = GameConfig::ParseSetting(setting, value);
            if (!s) {
                std::fprintf(stderr, "--switch %s: give NAME, NAME=on or NAME=off, with a NAME from --help\n",
                             setting.c_str());
                return false;
            }
            o.switches.emplace_back(s, value);
        } else if (a == "--check-levels") {
            o.checkLevels = true;
        } else if (a == "--level-editor") {
            o.levelEditor = true;
        } else if (a == "--help" || a == "-h") {
            Usage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            Usage();
            return false;
        }
    }
    if (o.levelEditor && (o.headless || o.checkLevels)) {
        std::fprintf(stderr,
                     "--level-editor needs a window; it does not go with --headless or --check-levels\n");
        return false;
    }
    if (o.headless || o.checkLevels) WarnWindowOnly(o);
    return true;
}

// Quitting gives the last posts (the analytics session) a moment to leave.
void Quit(engine::World& world) {
    world.Quit();
    if (auto* requests = world.GetSystem<engine::net::WebRequests>()) requests->Drain(2.0);
    engine::PlayerPrefs::Save();
}

int RunHeadless(engine::World& world, const Options& options) {
    LevelRunner runner(world);
    // Without a limit, play on to the last authored level (and at least one level).
    int limit = options.maxLevels;
    if (limit < 0) {
        const int authored = static_cast<int>(LevelNames().size());
        limit = std::max(1, authored - engine::PlayerPrefs::GetInt(Strings::LEVEL, 1) + 1);
    }
    int played = 0, won = 0, lost = 0;
    while (played < limit) {
        LevelRunResult r = runner.PlayCurrentLevel();
        ++played;
        const char* outcome = r.won ? "won" : r.lost ? "lost" : r.started ? "no outcome" : "did not start";
        std::printf("level %d (scene %s): %s in %.1f s, landed %d, reached the tower %d, diamonds %d\n",
                    r.level, r.scene.c_str(), outcome, r.seconds, r.landed, r.towerCount, r.diamonds);
        std::fflush(stdout);
        if (r.won) {
            ++won;
            runner.GoToNextLevel();
        } else {
            ++lost;
            break;  // a solution that does not win would loop for ever
        }
    }
    Quit(world);
    // What the file holds, which the next start finds: a run whose writes failed
    // must not claim the progress it only kept in memory.
    const std::optional<int> saved = engine::PlayerPrefs::Store().SavedInt(Strings::LEVEL);
    const std::string stored = saved ? "stored level " + std::to_string(*saved) : "no level stored";
    const bool unsaved = !saved || *saved != engine::PlayerPrefs::GetInt(Strings::LEVEL);
    std::printf("headless run: %d levels played, %d won, %d not won; %s%s\n", played, won, lost,
                stored.c_str(), unsaved ? " (this run's progress was not saved)" : "");
    return lost == 0 ? 0 : 1;
}

int RunWindow(engine::World& world, const Options& options) {
    engine::Graphics* graphics = engine::Graphics::Get();
    engine::Window* window = graphics ? graphics->GetWindow() : nullptr;
    std::unique_ptr<engine::InputRecorder> recorder;
    if (!options.recordPath.empty() && engine::InputSystem::Get()) {
        recorder = std::make_unique<engine::InputRecorder>(*engine::InputSystem::Get());
        recorder->Start();
    }
    engine::FramePacer pacer;
    pacer.Wait();
    long frame = 0;
    std::string pendingReport;
    while (!engine::Application::QuitRequested() && !(window && window->QuitRequested())) {
        double dt = pacer.Wait();
        // Asked before the frame is stepped, so that its own drawing is saved: the
        // shot of the last frame of a --frames run is taken too.
        for (const auto& [at, path] : options.screenshots) {
            if (frame + 1 != at || !graphics) continue;
            graphics->RequestScreenshot(path);
            if (options.screenReport) pendingReport = path + ".json";
        }
        world.StepFrame(dt);
        ++frame;
        // The report of a screenshot is of the same frame: written once it is stepped.
        if (!pendingReport.empty()) {
            WriteScreenReport(pendingReport);
            pendingReport.clear();
        }
        if (options.maxFrames > 0 && frame >= options.maxFrames) break;
    }
    Quit(world);
    if (recorder) {
        recorder->Stop();
        if (recorder->Save(options.recordPath)) {
            std::printf("recorded the pointer track to %s\n", options.recordPath.c_str());
        } else {
            std::fprintf(stderr, "could not write %s\n", options.recordPath.c_str());
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    engine::Random::InitState(options.seedGiven ? options.seed : 1);
    engine::Resources::SetRoot(options.assets);
    engine::SystemInfo::Edit().systemLanguage = engine::SystemLanguageFromEnvironment();
    if (options.checkLevels) {
        if (!std::getenv("ROPESLIDE_VERBOSE")) engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        int failed = CheckAllLevels(
            [](const std::string& line) {
                std::printf("%s\n", line.c_str());
                std::fflush(stdout);
            },
            [&options] { ApplySwitches(options); });
        return failed == 0 ? 0 : 1;
    }

    ApplySwitches(options);
    const std::string dataDir = engine::ResolveDataDir(options.dataDir);
    // Each installation reports its own key to the publisher's services; a
    // device posed from the environment keeps the one it was given.
    if (const char* posed = std::getenv("ROPESLIDE_DEVICE_ID"); !posed || !*posed)
        DeviceInfo::Current().uniqueId = DeviceInfo::InstallKey(dataDir);
    engine::World world;
    GameSystemsOptions systems;
    systems.headless = options.headless;
    systems.generatedAssets = FindGeneratedAssets(argv[0]);
    systems.dataDir = dataDir;
    AddGameSystems(world, systems);
    if (!options.headless && engine::Graphics::Get() && engine::Graphics::Get()->IsHeadless()) {
        if (options.levelEditor) {
            std::fprintf(stderr, "the level editor needs a window, and none could be opened\n");
            return 1;
        }
        std::printf("no window could be opened; playing headless\n");
        WarnWindowOnly(options);
        options.headless = true;
    }

    engine::Application::SetPersistentDataPath(dataDir);
    world.AddSystem<engine::StoreSystem>((std::filesystem::path(dataDir) / engine::STORE_FILE_NAME).string());

    if (options.levelEditor) {
        RegisterLevelEditorScene(world);
        engine::SceneManager::LoadScene(LEVEL_EDITOR_SCENE);
        return RunWindow(world, options);
    }
    RegisterGameScenes(world);
    engine::SceneManager::LoadScene("Main");
    return options.headless ? RunHeadless(world, options) : RunWindow(world, options);
}
