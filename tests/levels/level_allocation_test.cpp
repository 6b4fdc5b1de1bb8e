// A whole level played with its solution, with the shared allocation counter read
// after every frame: once a phase of play (drawing the rope, the crowd on the rope,
// the fight, the tower) has had its first frames, its frames allocate nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/tower.h"
#include "content/game_systems.h"
#include "content/level_checker.h"
#include "content/level_runner.h"
#include "content/main_scene.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "engine/storage/player_prefs.h"
#include "frame/base_game_manager.h"
#include "frame/game_config.h"
#include "frame/game_state_manager.h"
#include "frame/scene_information.h"
#include "frame/strings.h"
#include "tests/support/harness_allocations.h"

namespace {

struct PhaseAllocations {
    int frames = 0;
    int allocatingFrames = 0;  // after the first frames
    long allocations = 0;      // after the first frames
    int worstFrame = -1;       // the frame (from the phase's start) that allocated most
    long worst = 0;
};
using Phases = std::map<std::string, PhaseAllocations>;

const char* PhaseOf(const Tower* tower, bool won) {
    if (won) return "won";
    if (tower && tower->towerRevealed) return "tower";
    const GameStateManager* s = GameStateManager::Instance.Get();
    if (!s) return "starting";
    switch (s->gameState) {
        case GameState::DrawRope: return "drawing the rope";
        case GameState::DrawnRope: return "rope drawn";
        case GameState::GoingOnRope: return "on the rope";
        case GameState::Battle: return "fight";
        case GameState::Tower: return "tower";
    }
    return "?";
}

// Reads the counter after every frame and books what the frame allocated to its phase
// (the phase the game is in once the frame is done: a frame that starts a phase is its
// first), past the phase's first `firstFrames` frames.
class PhaseCounter {
public:
    explicit PhaseCounter(int firstFrames) : firstFrames(firstFrames) {
        wonId = BaseGameManager::gameWon.Add([this] { ended = true; });
    }
    ~PhaseCounter() { BaseGameManager::gameWon.Remove(wonId); }

    void AfterFrame() {
        const long made = counter.Count() - last;
        if (!tower) tower = engine::FindObjectOfType<Tower>();
        const char* current = PhaseOf(tower.Get(), ended);
        if (phase != current) {
            phase = current;
            inPhase = 0;
        }
        PhaseAllocations& p = phases[phase];
        ++p.frames;
        if (++inPhase > firstFrames && made > 0) {
            ++p.allocatingFrames;
            p.allocations += made;
            if (made > p.worst) {
                p.worst = made;
                p.worstFrame = inPhase;
            }
        }
        last = counter.Count();  // the bookkeeping above is not the game's
    }

    const int firstFrames;
    Phases phases;

private:
    engine::EventHandle wonId{};
    bool ended = false;
    engine::Ref<Tower> tower;
    std::string phase;
    int inPhase = 0;
    testing_support::AllocationCounter counter;
    long last = 0;
};

// The first level of a launch: the ad and analytics services start and load their
// first ads a third of a second in, while the rope is drawn. A second covers that.
constexpr int FIRST_SECOND = 60;

Phases PlayFirstLevel(const std::string& level, bool bigPool, bool& won) {
    PhaseCounter count(FIRST_SECOND);
    const LevelCheck check = CheckLevel(
        level, "", 180, [bigPool] { GameConfig::TIKTOKVERSION = bigPool; }, [&] { count.AfterFrame(); });
    won = check.passed;
    return count.phases;
}

// A level played after another in the same launch, as a player goes on: the services
// are up, and a phase's first frames are what it starts once (the crowd's first people
// handed out, the fight's targets picked, the tower's first floor filled, a list taking
// the size it keeps). A sixth of a second; the rest of each phase is the same work again.
constexpr int FIRST_FRAMES = 10;

Phases PlayAfterPreviousLevel(int level, bool bigPool, bool& won) {
    engine::PlayerPrefs::SetStore(nullptr);
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::SetInt(Strings::VALUESSET, 1);
    engine::PlayerPrefs::SetInt(Strings::LEVEL, level - 1);
    GameConfig::ResetDefaults();
    GameConfig::TIKTOKVERSION = bigPool;
    SceneInformation::Reset();
    engine::Random::InitState(static_cast<uint64_t>(level));
    engine::World world;
    AddGameSystems(world, GameSystemsOptions{});
    RegisterGameScenes(world);
    engine::SceneManager::LoadScene("Main");
    LevelRunner runner(world);
    won = false;
    if (!runner.PlayCurrentLevel().won) return {};
    runner.GoToNextLevel();
    PhaseCounter count(FIRST_FRAMES);
    runner.onFrame = [&] { count.AfterFrame(); };
    const LevelRunResult result = runner.PlayCurrentLevel();
    runner.onFrame = nullptr;
    world.Quit();
    won = result.won && result.scene == std::to_string(level);
    return count.phases;
}

class LevelAllocations : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    }
    void TearDown() override { GameConfig::ResetDefaults(); }

    static void ExpectNoneAfterFirstFrames(const Phases& phases, const std::string& name, int firstFrames) {
        auto it = phases.find(name);
        ASSERT_NE(it, phases.end()) << "the level never reached " << name;
        const PhaseAllocations& p = it->second;
        ASSERT_GT(p.frames, firstFrames + 30) << name << " is too short to tell";
        EXPECT_EQ(p.allocations, 0) << name << ": " << p.allocatingFrames << " of " << p.frames - firstFrames
                                    << " frames allocated, most (" << p.worst << ") in its frame " << p.worstFrame;
    }
    static void ExpectEveryPhaseQuiet(const Phases& phases, int firstFrames) {
        for (const char* name : {"drawing the rope", "on the rope", "fight", "tower"})
            ExpectNoneAfterFirstFrames(phases, name, firstFrames);
    }
};

// Level 30, the last boss level: the rope over the most pegs and gates, a crowd through
// them, enemies and a boss, and the tower. With the small pool and the big one.
TEST_P(LevelAllocations, EveryPhaseOfTheFirstLevelAllocatesNothingOnceUnderWay) {
    bool won = false;
    const Phases phases = PlayFirstLevel("30", GetParam(), won);
    ASSERT_TRUE(won);
    ExpectEveryPhaseQuiet(phases, FIRST_SECOND);
}

TEST_P(LevelAllocations, EveryPhaseOfALaterLevelAllocatesNothingAfterItsFirstFrames) {
    bool won = false;
    const Phases phases = PlayAfterPreviousLevel(30, GetParam(), won);
    ASSERT_TRUE(won);
    ExpectEveryPhaseQuiet(phases, FIRST_FRAMES);
}

INSTANTIATE_TEST_SUITE_P(Pools, LevelAllocations, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BigPool" : "SmallPool");
                         });

}  // namespace
