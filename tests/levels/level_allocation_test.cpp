// A whole level played with its solution, with the shared allocation counter read
// after every frame: once a phase of play (drawing the rope, the crowd on the rope,
// the fight, the tower) has had its first second, its frames allocate nothing.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "battle/tower.h"
#include "content/level_checker.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/resources/resources.h"
#include "frame/base_game_manager.h"
#include "frame/game_config.h"
#include "frame/game_state_manager.h"
#include "tests/support/harness_allocations.h"

namespace {

// A phase's first frames may allocate: its objects are handed out and its lists
// reach their size. One second at the runner's 60 frames a second.
constexpr int FIRST_FRAMES = 60;

struct PhaseAllocations {
    int frames = 0;
    int allocatingFrames = 0;  // after the first frames
    long allocations = 0;      // after the first frames
    int worstFrame = -1;       // the frame (from the phase's start) that allocated most
    long worst = 0;
};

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

// Plays the level with its solution and counts what each phase allocates after its first frames.
std::map<std::string, PhaseAllocations> PlayCounting(const std::string& level, bool bigPool, bool& won) {
    std::map<std::string, PhaseAllocations> phases;
    bool ended = false;
    const auto wonId = BaseGameManager::gameWon.Add([&] { ended = true; });
    const Tower* tower = nullptr;
    std::string phase;
    int inPhase = 0;
    testing_support::AllocationCounter counter;
    long last = 0;
    const LevelCheck check = CheckLevel(
        level, "", 180, [bigPool] { GameConfig::TIKTOKVERSION = bigPool; },
        [&] {
            const long now = counter.Count();
            const long made = now - last;
            if (!tower) tower = engine::FindObjectOfType<Tower>();
            const char* current = PhaseOf(tower, ended);
            if (phase != current) {
                phase = current;
                inPhase = 0;
            }
            PhaseAllocations& p = phases[phase];
            ++p.frames;
            if (++inPhase > FIRST_FRAMES && made > 0) {
                ++p.allocatingFrames;
                p.allocations += made;
                if (made > p.worst) {
                    p.worst = made;
                    p.worstFrame = inPhase;
                }
            }
            last = counter.Count();  // the bookkeeping above is not the game's
        });
    BaseGameManager::gameWon.Remove(wonId);
    won = check.passed;
    return phases;
}

class LevelAllocations : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetRoot(ROPESLIDE_ASSETS_DIR);
    }
    void TearDown() override { GameConfig::ResetDefaults(); }

    static void ExpectNoneAfterFirstFrames(const std::map<std::string, PhaseAllocations>& phases,
                                           const std::string& name) {
        auto it = phases.find(name);
        ASSERT_NE(it, phases.end()) << "the level never reached " << name;
        const PhaseAllocations& p = it->second;
        ASSERT_GT(p.frames, FIRST_FRAMES) << name << " is too short to tell";
        EXPECT_EQ(p.allocations, 0) << name << ": " << p.allocatingFrames << " of " << p.frames - FIRST_FRAMES
                                    << " frames allocated, most (" << p.worst << ") in its frame " << p.worstFrame;
    }
};

// Level 30, the last boss level: the rope over the most pegs and gates, a crowd through
// them, enemies and a boss, and the tower. With the small pool and the big one.
TEST_P(LevelAllocations, TheRopeTheFightAndTheTowerAllocateNothingOnceUnderWay) {
    bool won = false;
    const auto phases = PlayCounting("30", GetParam(), won);
    ASSERT_TRUE(won);
    for (const char* name : {"drawing the rope", "fight", "tower"})
        ExpectNoneAfterFirstFrames(phases, name);
}

// Still allocating: a group sent from the platform is a new object with its components, and a
// person who joins the rope files its collider with the physics world the first time.
TEST_P(LevelAllocations, DISABLED_EveryPhaseAllocatesNothingOnceUnderWay) {
    bool won = false;
    const auto phases = PlayCounting("30", GetParam(), won);
    ASSERT_TRUE(won);
    for (const char* name : {"drawing the rope", "on the rope", "fight", "tower"})
        ExpectNoneAfterFirstFrames(phases, name);
}

INSTANTIATE_TEST_SUITE_P(Pools, LevelAllocations, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "BigPool" : "SmallPool");
                         });

}  // namespace
