// One fixed step of the steered army's shooting stage: 200 landed people follow
// the mover and turn with it while all their bullets are in flight (the first
// volley has left and none has come down yet). The level is played headless
// through the real builders up to that moment; each step is a frame holding
// exactly one physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/bullet.h"
#include "battle/landed_people.h"
#include "battle/marchfire_like_game_mode_manager.h"
#include "content/level_runner.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/input/input_track.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/game_config.h"
#include "tests/support/game_launch.h"
#include "tests/support/harness_allocations.h"

namespace {

using testing_support::GameLaunch;
constexpr double STEP = 0.02;

// Level 1's course with gates that fill the pool, as a shooting level whose one
// enemy, a boss, stands beyond the bullets' range.
nlohmann::json ArmyLevel() {
    nlohmann::json level = nlohmann::json::parse(engine::Resources::LoadText("levels/1.json").value_or("{}"));
    const nlohmann::json first = level["gates"][0]["position"];
    level["ledge"]["count"] = 32;
    level["gates"] = nlohmann::json::array({
        {{"kind", "multiplier"}, {"value", 6}, {"position", first}},
        {{"kind", "multiplier"}, {"value", 6}, {"position", {4, 6.3, 0}}},
    });
    level["gameManager"] = {{"marchfireLevel", true}};
    level["marchfire"] = {{"ground", {{"center", {-30, -4.05, 15}}, {"width", 160}, {"depth", 90}}},
                          {"start", {2, -4, 15}}};
    level["battle"]["enemies"] =
        nlohmann::json::array({{{"position", {-95, -4, 15}}, {"health", 1000}, {"boss", true}}});
    return level;
}

int Flying() {
    int n = 0;
    for (Bullet* b : engine::FindObjectsOfType<Bullet>())
        n += b->shooting ? 1 : 0;
    return n;
}

void BM_ArmyStageStep(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    GameLaunch::ResetRun();
    GameConfig::MARCHFIREVERSION = true;
    GameConfig::GIANTMARCHFIREVERSION = false;
    engine::PlayerPrefs::SetInt("valuesSet", 1);
    // Level 2: the first one waits for a press on its start screen.
    engine::PlayerPrefs::SetInt("level", 2);
    const nlohmann::json level = ArmyLevel();
    GameLaunch launch([&](engine::World& w) { GameLaunch::RegisterLevel(w, "2", level.dump()); });
    if (!launch.UntilPlaying()) {
        state.SkipWithError("the level did not start");
        return;
    }
    engine::InputSystem::Get()->PlayTrack(engine::InputTrack::FromJson(level["solution"]),
                                          engine::TrackClock::Scaled);
    // Up to the moment the whole first volley is in the air.
    double volleyAt = -1;
    const bool reached = launch.h.Until(
        [&] {
            auto* stage = engine::FindObjectOfType<MarchfireLikeGameModeManager>();
            if (volleyAt < 0 && stage && stage->hasTransitionedToMarchfireStage)
                volleyAt = engine::Time::Now();
            return volleyAt >= 0 && engine::Time::Now() > volleyAt + 1.05;
        },
        60 * 60, STEP);
    const int people = LandedPeople::Instance ? static_cast<int>(LandedPeople::Instance->people.size()) : 0;
    if (!reached || Flying() < 200) {
        state.SkipWithError(("the stage did not put 200 bullets in the air (" + std::to_string(Flying()) +
                             " of " + std::to_string(people) + " people)")
                                .c_str());
        return;
    }
    long allocations = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        testing_support::AllocationCounter counter;
        launch.h.world.StepFrame(STEP);
        allocations += counter.Count();
        ++steps;
    }
    state.counters["people"] = people;
    state.counters["bullets_flying"] = Flying();
    state.counters["allocs_per_step"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<int64_t>(steps, 1));
    // Untimed: on through the next volley (the gun list is gathered again, 200 guns
    // are scheduled and fire, the first volley's bullets come down at their range).
    long volleyAllocations = 0;
    {
        testing_support::AllocationCounter counter;
        while (engine::Time::Now() < volleyAt + 4.1)
            launch.h.world.StepFrame(STEP);
        volleyAllocations = counter.Count();
    }
    state.counters["allocs_next_volley"] = static_cast<double>(volleyAllocations);
}
// The bullets stay up for about two seconds of steps after the volley has left.
BENCHMARK(BM_ArmyStageStep)->Iterations(80)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
