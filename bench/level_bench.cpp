// Whole levels played with their solutions, from the start screen to the
// tower: headless (how much game time one wall second plays) and in the
// window under whatever GL the display offers (frames per second while the
// level plays). The crowd level fills whichever pool the run has, 200 people
// or, with the big pool, 2000.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/level_checker.h"
#include "engine/core/log.h"
#include "engine/graphics/graphics.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "tests/support/game_launch.h"

namespace {

using testing_support::GameLaunch;
using Clock = std::chrono::steady_clock;

// Level 1's course with a bigger ledge and two multiplying gates on its
// solution's line over the peg (one where its own gate stands, one on the way
// down): 32 people, each made eight (six, plus two with the big pool) and then
// eight again, is more than either pool holds.
std::string CrowdLevel() {
    nlohmann::json level = nlohmann::json::parse(engine::Resources::LoadText("levels/1.json").value_or("{}"));
    const nlohmann::json first =
        level["gates"].empty() ? nlohmann::json::array({-1.5, 7.9, 0}) : level["gates"][0]["position"];
    level["ledge"]["count"] = 32;
    level["gates"] = nlohmann::json::array({
        {{"kind", "multiplier"}, {"value", 6}, {"position", first}},
        {{"kind", "multiplier"}, {"value", 6}, {"position", {4, 6.3, 0}}},
    });
    return level.dump();
}

struct CrowdRun {
    LevelRunResult result;
    double wallSeconds = 0;
    int frames = 0;
    long long drawCalls = 0;
    double worstFps = 0;  // the slowest run of 60 frames in a row
};

CrowdRun PlayCrowdLevel(bool bigPool, bool window) {
    GameLaunch::ResetRun();
    GameConfig::TIKTOKVERSION = bigPool;
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    engine::PlayerPrefs::SetInt("level", 1);
    const std::string json = CrowdLevel();
    GameSystemsOptions systems;
    systems.headless = !window;
    systems.generatedAssets = std::string(ROPESLIDE_BINARY_DIR) + "/generated_assets";
    CrowdRun run;
    const auto start = Clock::now();
    GameLaunch launch([&](engine::World& w) { GameLaunch::RegisterLevel(w, "1", json); },
                      GameLaunch::FastAds(), 1, systems);
    LevelRunner runner(launch.h.world);
    std::vector<Clock::time_point> ends;
    ends.reserve(20000);
    runner.onFrame = [&] {
        ++run.frames;
        ends.push_back(Clock::now());
        if (auto* g = engine::Graphics::Get()) run.drawCalls += g->LastFrameStats().drawCalls;
    };
    run.result = runner.PlayCurrentLevel(180);
    run.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    constexpr size_t RUN = 60;
    double slowest = 0;
    for (size_t i = RUN; i < ends.size(); ++i)
        slowest = std::max(slowest, std::chrono::duration<double>(ends[i] - ends[i - RUN]).count());
    run.worstFps = slowest > 0 ? RUN / slowest : 0;
    return run;
}

void BM_CrowdLevel(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    double simulated = 0, wall = 0;
    LevelRunResult last;
    for (auto _ : state) {
        CrowdRun run = PlayCrowdLevel(state.range(0) > 200, false);
        if (!run.result.won) {
            state.SkipWithError("the crowd level was not won");
            return;
        }
        simulated += run.result.seconds;
        wall += run.wallSeconds;
        last = run.result;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["landed"] = last.landed;
    state.counters["tower"] = last.towerCount;
}
BENCHMARK(BM_CrowdLevel)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

// Run it under xvfb-run (or on a desktop) for the software or hardware GL figure.
void BM_CrowdLevelInWindow(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    CrowdRun run;
    for (auto _ : state) {
        run = PlayCrowdLevel(state.range(0) > 200, true);
        if (!engine::Graphics::Get() && run.frames == 0) break;
    }
    if (!run.result.won) {
        state.SkipWithError("the crowd level was not won (or no window opened)");
        return;
    }
    state.counters["fps"] = run.frames / run.wallSeconds;
    state.counters["fps_worst60"] = run.worstFps;
    state.counters["draw_calls"] = run.frames ? static_cast<double>(run.drawCalls) / run.frames : 0;
    state.counters["landed"] = run.result.landed;
}
BENCHMARK(BM_CrowdLevelInWindow)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WholeLevel(benchmark::State& state, const std::string& level, bool bigPool) {
    engine::Log::SetConsoleEnabled(false);
    engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    double simulated = 0, wall = 0;
    LevelRunResult last;
    for (auto _ : state) {
        const auto start = Clock::now();
        LevelCheck check = CheckLevel(level, "", 180, [bigPool] { GameConfig::TIKTOKVERSION = bigPool; });
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        if (!check.passed) {
            state.SkipWithError(("level " + level + ": " + check.problem).c_str());
            return;
        }
        simulated += check.result.seconds;
        last = check.result;
    }
    state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
    state.counters["landed"] = last.landed;
    state.counters["tower"] = last.towerCount;
}

// Level 30 is the last boss level: the most pegs, gates and enemies of the set.
BENCHMARK_CAPTURE(BM_WholeLevel, level30_pool200, std::string("30"), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeLevel, level30_pool2000, std::string("30"), true)->Unit(benchmark::kMillisecond);

}  // namespace
