/*
 * Plays levels headless, one after another, and turns each outcome into a pass or a problem text.
 * CheckAllLevels takes the names from LevelNames, runs CheckLevel on each and prints
 * DescribeCheck's line. CheckLevel resets stored values, switches, scene information and the
 * random seed, all shared by the whole process, before it builds a new world, so two checks must
 * not run at the same time.
 */
#include "content/level_checker.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>

#include "content/game_systems.h"
#include "content/level_file.h"
#include "content/main_scene.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/base_game_manager.h"
#include "frame/game_config.h"
#include "frame/scene_information.h"
#include "frame/strings.h"

namespace {

// Gives -1 unless the whole name is a number that fits an int: "12" gives 12, while "12b", "b" and
// "" give -1.
int NumberOf(const std::string& name) {
    int n = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && ptr == name.data() + name.size() ? n : -1;
}

}  // namespace

std::vector<std::string> LevelNames() {
    std::vector<std::string> names;
    for (const std::string& file : engine::Resources::ListFolder("levels", ".json"))
        names.push_back(std::filesystem::path(file).stem().string());
    // Numbered names come first by value, the rest follow as text: 10, intro, 2 becomes 2, 10,
    // intro.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        int x = NumberOf(a), y = NumberOf(b);
        if (x >= 0 && y >= 0) return x < y;
        if ((x >= 0) != (y >= 0)) return x >= 0;
        return a < b;
    });
    return names;
}

LevelCheck CheckLevel(const std::string& name, const std::string& trackJson, double maxSeconds,
                      const std::function<void()>& setUp, const std::function<void()>& onFrame) {
    LevelCheck check;
    check.name = name;
    const int number = NumberOf(name);
    if (number < 1) {
        check.problem = "not a numbered level";
        return check;
    }
    // The parsed level is dropped; this is an early test that gives a malformed file its own
    // problem text.
    if (!LoadLevelFile(name)) {
        check.problem = "the level file is rejected";
        return check;
    }
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(Strings::VALUESSET, 1);
    engine::PlayerPrefs::SetInt(Strings::LEVEL, number);
    GameConfig::ResetDefaults();
    if (setUp) setUp();
    SceneInformation::Reset();
    // Seeding by level number gives a level the same start whichever levels ran before it.
    engine::Random::InitState(static_cast<uint64_t>(number));
    {
        // The inner block ends the world before the outcome is judged; the result has been copied
        // into check by then.
        engine::World world;
        AddGameSystems(world, GameSystemsOptions{});
        RegisterGameScenes(world);
        engine::SceneManager::LoadScene("Main");
        LevelRunner runner(world);
        runner.onFrame = onFrame;
        if (!trackJson.empty()) {
            // Replace the solution: start the given track as soon as play begins.
            nlohmann::json track = nlohmann::json::parse(trackJson, nullptr, false);
            auto id = BaseGameManager::gameStart.Add([track] {
                if (auto* input = engine::InputSystem::Get())
                    input->PlayTrack(engine::InputTrack::FromJson(track, "replacement track"),
                                     engine::TrackClock::Scaled);
            });
            runner.skipSolution = true;
            check.result = runner.PlayCurrentLevel(maxSeconds);
            // gameStart is static and outlives this check, so a handler left behind would start
            // this track in the next level too.
            BaseGameManager::gameStart.Remove(id);
        } else {
            check.result = runner.PlayCurrentLevel(maxSeconds);
        }
        world.Quit();
    }
    if (!check.result.started) {
        check.problem = "the level did not start";
    } else if (check.result.lost) {
        check.problem = "the solution lost";
    } else if (!check.result.won) {
        check.problem = "no outcome within the time limit";
    }
    check.passed = check.result.won;
    return check;
}

std::string DescribeCheck(const LevelCheck& c) {
    // snprintf cuts a line at 255 characters; the problem text stands last, so it is the part that
    // is cut first.
    char line[256];
    std::snprintf(line, sizeof line,
                  "level %s: %s in %.1f s, landed %d, reached the tower %d, diamonds %d%s%s", c.name.c_str(),
                  c.passed ? "won" : "FAILED", c.result.seconds, c.result.landed, c.result.towerCount,
                  c.result.diamonds, c.passed ? "" : ": ", c.problem.c_str());
    return line;
}

int CheckAllLevels(const std::function<void(const std::string&)>& print, const std::function<void()>& setUp) {
    const std::vector<std::string> names = LevelNames();
    if (names.empty()) {
        // Nothing checked is not a pass: the assets folder is wrong or empty.
        print("no level files found in " + engine::Resources::Root() + "/levels");
        return 1;
    }
    // A file whose name is not a number counts as failed, since CheckLevel refuses it without
    // playing.
    int failed = 0, passed = 0;
    for (const std::string& name : names) {
        LevelCheck c = CheckLevel(name, "", 180, setUp);
        print(DescribeCheck(c));
        (c.passed ? passed : failed) += 1;
    }
    print(std::to_string(passed) + " levels won, " + std::to_string(failed) + " failed");
    return failed;
}
