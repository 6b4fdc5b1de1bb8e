#include <gtest/gtest.h>

#include "tests/crowd/crowd_fixture.h"

namespace {

// A bare follower on its own path, stepped by hand at the physics step.
class PathWorld {
public:
    explicit PathWorld(std::vector<engine::Vector3> points) : path(std::move(points)) {
        PathManager::SetPath(path);
        follower = &engine::CreateGameObject("Marker").AddComponent<PathFollower>();
    }
    ~PathWorld() { PathManager::Clear(); }
    // Moves the follower once per physics step, the way a group drives it.
    void Move(int n) {
        for (int i = 0; i < n; ++i)
            h.world.StepFrame(0.02);
    }

    testing_support::Harness h;
    std::vector<engine::Vector3> path;
    PathFollower* follower = nullptr;
};

class Mover : public engine::Behaviour {
public:
    PathFollower* f = nullptr;
    int drops = 0;
    void FixedUpdate() override {
        const bool was = f->onRope;
        f->NormalMove();
        if (was && !f->onRope) ++drops;
    }
};

struct DropCase {
    const char* name;
    int points;
    int resetTo;
    int movesUntilDrop;  // moves after which the follower has left the path
    int dropPoint;       // where it stands then
};

class PathDropOff : public ::testing::TestWithParam<DropCase> {};

TEST_P(PathDropOff, LeavesThePathOnTheExpectedMoveAtTheLastReachedPoint) {
    const DropCase c = GetParam();
    // Points 0.01 apart are always within one step's reach: one advance per move.
    PathWorld w(crowd_test::StraightPath(c.points, 0.01f));
    auto& m = w.follower->gameObject().AddComponent<Mover>();
    m.f = w.follower;
    w.follower->Reset(c.resetTo);
    EXPECT_EQ(w.follower->GetCurrentIndex(), std::max(0, std::min(c.resetTo, c.points - 1) - 1));
    w.Move(c.movesUntilDrop - 1);
    EXPECT_TRUE(w.follower->onRope);
    w.Move(1);
    EXPECT_FALSE(w.follower->onRope);
    EXPECT_EQ(m.drops, 1);
    EXPECT_EQ(w.follower->transform().GetPosition(), w.path[c.dropPoint]);
    w.Move(5);
    EXPECT_EQ(m.drops, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, PathDropOff,
                         ::testing::Values(DropCase{"ResetToLast", 10, 9, 2, 9},
                                           DropCase{"ShorterThanOneJump", 3, 0, 2, 0},
                                           // 0, 3, 6, 9 reached, then 12 is past the end.
                                           DropCase{"EveryThirdPoint", 10, 0, 5, 9},
                                           DropCase{"StaleIndexPastTheEnd", 10, 25, 2, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PathFollowerMove, SpeedGrowsWithIndexAndNeverCoversMoreThanOneTargetPerStep) {
    // Points 3 apart: far beyond one step, so the speed alone bounds the move.
    PathWorld w(crowd_test::StraightPath(60, 3.0f));
    auto& m = w.follower->gameObject().AddComponent<Mover>();
    m.f = w.follower;
    w.follower->Reset(0);
    w.Move(1);  // reaches point 0 where it already stands
    EXPECT_FLOAT_EQ(w.follower->moveSpeed, 80);
    engine::Vector3 last = w.follower->transform().GetPosition();
    int lastIndex = w.follower->currentIndex;
    for (int i = 0; i < 100 && w.follower->onRope; ++i) {
        w.Move(1);
        const engine::Vector3 now = w.follower->transform().GetPosition();
        EXPECT_LE(glm::length(now - last), 2.0f + 1e-4f);
        EXPECT_LE(w.follower->currentIndex - lastIndex, 3);
        EXPECT_LE(w.follower->moveSpeed, 100);
        last = now;
        lastIndex = w.follower->currentIndex;
    }
    EXPECT_FLOAT_EQ(w.follower->moveSpeed, 100);
}

TEST(PathFollowerMove, TargetFollowsTheRopeMovingInPlace) {
    PathWorld w(crowd_test::StraightPath(10, 0.01f));
    auto& m = w.follower->gameObject().AddComponent<Mover>();
    m.f = w.follower;
    w.follower->Reset(0);
    w.Move(1);
    // The sampler rewrites the same list each frame; the next target is read when reached.
    for (auto& p : w.path)
        p.y -= 1;
    w.Move(2);
    EXPECT_EQ(w.follower->transform().GetPosition(), w.path[3]);
}

TEST(PersonFollower, HangsBelowTheRopeAndUsesItsOwnSpeedsUnderTheLighterSwitch) {
    crowd_test::CrowdWorld w(crowd_test::StraightPath(100, 5.0f));
    GameConfig::NEWBETTERFPS = true;
    GroupManager& g = w.GroupOf(1);
    PersonPathFollower* f = g.peopleInGroup[0]->pPFollower;
    EXPECT_GT(f->offsetY, 0.5f);
    f->Reset(50);
    w.Steps(2);
    EXPECT_FLOAT_EQ(f->moveSpeed, 40);
    EXPECT_NEAR(f->transform().GetPosition().y, w.path[53].y - f->offsetY, 1e-4f);
}

}  // namespace
