#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crowd/object_manager.h"
#include "crowd/path_manager.h"
#include "crowd/people_on_platform_manager.h"
#include "crowd/person_counter.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/renderer.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"
#include "frame/game_config.h"
#include "frame/game_manager.h"
#include "frame/game_state_manager.h"
#include "rope/event_caller.h"
#include "rope/object_to_mouse_position.h"
#include "rope/player_manager.h"
#include "rope/pole_crosshair.h"
#include "rope/rope_end.h"
#include "rope/rope_manager.h"
#include "rope/rope_material_setter.h"
#include "rope/rope_points.h"
#include "rope/rope_tenser.h"
#include "tests/rope/rope_fixture.h"

namespace {

using engine::Vector3;

// Writes down, at every physics step and every frame, the rope phase's state and tint.
class PhaseProbe : public engine::Behaviour {
public:
    std::vector<GameState> states;
    std::vector<RopeStretchState> tints;
    RopeMaterialSetter* tint = nullptr;
    void FixedUpdate() override { Note(); }
    void LateUpdate() override { Note(); }

private:
    void Note() {
        if (!GameStateManager::Instance) return;
        GameState s = GameStateManager::Instance->gameState;
        if (states.empty() || states.back() != s) states.push_back(s);
        if (tint && (tints.empty() || tints.back() != tint->ropeStretchState))
            tints.push_back(tint->ropeStretchState);
    }
};

Vector3 Point(const nlohmann::json& v) {
    return Vector3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

GameState State() {
    return GameStateManager::Instance->gameState;
}

class RopePhase : public ::testing::Test {
protected:
    void SetUp() override { PathManager::Clear(); }
    void TearDown() override { PathManager::Clear(); }

    PhaseProbe& Probe(RopeWorld& w) {
        auto& probe = engine::CreateGameObject("Probe").AddComponent<PhaseProbe>();
        probe.tint = w.Ropes().ropeMaterialSetter;
        return probe;
    }
    static engine::GameObject& CrosshairMesh() {
        return engine::FindObjectOfType<PoleCrosshair>()->meshTransform->gameObject();
    }
};

TEST_F(RopePhase, TheSolutionDrawsTheRopeOverThePegsAndAttachesItAtTheFarPole) {
    RopeWorld w;
    w.Begin();
    PhaseProbe& probe = Probe(w);
    int connections = 0;
    GameState stateAtConnection = GameState::Battle;
    EventCaller::connectToPole.Add(
        [&] {
            ++connections;
            stateAtConnection = State();
        },
        &probe);

    w.PlayTrack(w.level.raw["solution"]);
    ASSERT_TRUE(w.h.Until([&] { return w.Player().ropeDone; }, 600));
    w.h.Frames(30);

    EXPECT_EQ(connections, 1);
    EXPECT_EQ(stateAtConnection, GameState::DrawRope);
    // Attached and path ready within one call: no step ever sees the rope drawn but not ready.
    EXPECT_EQ(probe.states, (std::vector<GameState>{GameState::DrawRope, GameState::GoingOnRope}));
    // Drawing over the high peg to the pole warns of the tension step by step.
    EXPECT_EQ(probe.tints, (std::vector<RopeStretchState>{RopeStretchState::none, RopeStretchState::low,
                                                          RopeStretchState::mid, RopeStretchState::high}));

    const Vector3 pole = Point(w.level.raw["rope"]["pole"]);
    EXPECT_TRUE(w.End().IsAttached());
    EXPECT_LT(glm::length(w.EndPosition() - pole), 1e-4f);
    EXPECT_FALSE(w.Follow().IsEnabled());
    EXPECT_FALSE(CrosshairMesh().ActiveSelf());
    EXPECT_TRUE(w.Ropes().ropeMaterialSetter->IsStandby());

    // The path: from the first particle at or past the start pole to the far end, the same list
    // every frame, following the rope.
    const RopePoints& points = *w.Ropes().Points();
    const engine::Rope& rope = w.LiveRope();
    const float x0 = Point(w.level.raw["rope"]["startPole"]).x;
    const int first = points.StartIndex();
    ASSERT_GT(first, 0);
    EXPECT_LT(rope.PositionAt(first - 1).x, x0);
    EXPECT_GE(rope.PositionAt(first).x, x0);
    ASSERT_EQ(PathManager::path, &points.Path());
    EXPECT_EQ(PathManager::PathCount(), rope.ParticleCount() - first);
    const size_t count = points.Path().size();
    w.h.Frames(20);
    EXPECT_EQ(PathManager::path, &points.Path());
    EXPECT_EQ(points.Path().size(), count);
    EXPECT_LT(glm::length(points.Path().front() - rope.PositionAt(first)), 1e-5f);
    EXPECT_LT(glm::length(points.Path().back() - pole), 0.05f);

    // The rope lies on both pegs: some particle rests on top of each.
    for (const auto& peg : w.level.raw["rope"]["pegs"]) {
        const Vector3 p = Point(peg);
        const float r = w.level.raw["rope"]["pegRadius"].get<float>();
        bool onTop = false;
        for (const Vector3& q : points.Path())
            onTop = onTop || (std::abs(q.x - p.x) < 0.3f && q.y > p.y && q.y - p.y < r + 0.4f);
        EXPECT_TRUE(onTop) << "peg at x " << p.x;
    }

    // The hint hand moves to its place, the ring to the pole.
    EXPECT_EQ(w.Player().handObject->transform().GetParent(), w.Player().handPosition);
    EXPECT_LT(glm::length(w.Player().ring->transform().GetPosition() - pole), 1e-4f);
}

TEST_F(RopePhase, LiftingTheFingerAwayFromThePoleAttachesNothing) {
    RopeWorld w;
    w.Begin();
    PhaseProbe& probe = Probe(w);
    int connections = 0;
    EventCaller::connectToPole.Add([&] { ++connections; }, &probe);
    const Vector3 pole = Point(w.level.raw["rope"]["pole"]);

    w.DragTo(Vector3(2, 6, 0));
    w.Release();
    w.h.Frames(10);
    EXPECT_EQ(State(), GameState::DrawRope);
    EXPECT_LT(glm::length(w.EndPosition() - Vector3(2, 6, 0)), 0.05f);  // stays where the finger left it

    // Over the pole the crosshair grows; leaving before lifting hides it again.
    w.DragTo(pole);
    EXPECT_TRUE(w.End().IsAtEndPoint());
    EXPECT_TRUE(w.Player().isAtEndPoint);
    EXPECT_TRUE(CrosshairMesh().ActiveSelf());
    w.DragTo(Vector3(5, 4, 0));
    w.h.Seconds(0.4);
    EXPECT_FALSE(w.End().IsAtEndPoint());
    EXPECT_FALSE(w.Player().isAtEndPoint);
    EXPECT_FALSE(CrosshairMesh().ActiveSelf());
    EXPECT_FALSE(w.Ropes().ropeMaterialSetter->IsStandby());
    w.Release();
    w.h.Frames(10);

    EXPECT_EQ(connections, 0);
    EXPECT_EQ(State(), GameState::DrawRope);
    EXPECT_FALSE(w.End().IsAttached());
    EXPECT_EQ(PathManager::path, nullptr);
}

TEST_F(RopePhase, TheReelComesToRestAndTheSolverChangesItsSubsteps) {
    struct Case {
        const char* name;
        bool betterFps;
        bool longerRope;
        const char* liveRope;
        int substeps;
    };
    const Case cases[] = {
        {"normal", false, false, "Rope", 4},
        {"lighter solving", true, false, "LighterRope", 2},
        {"longer rope wins over the lighter one", true, true, "LongerRope", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RopeWorld w;
        GameConfig::NEWBETTERFPS = c.betterFps;
        w.Solver().SetSubsteps(6);
        const float tenserX = w.Tenser().transform().GetPosition().x;
        if (c.longerRope) w.Ropes().ActivateLongerRope();
        w.InitRopeManager();
        w.SetupPlayer();
        EXPECT_EQ(w.LiveRope().gameObject().name, c.liveRope);
        EXPECT_NEAR(w.Tenser().rb->mass, 0.5f, 1e-6f);
        EXPECT_FALSE(w.Tenser().hasComeToRestPosition);
        w.StartGame();
        w.h.Frames(2);
        EXPECT_TRUE(w.Tenser().hasComeToRestPosition);
        EXPECT_EQ(w.Solver().Substeps(), c.substeps);
        EXPECT_NEAR(w.Ropes().Threshold(), c.betterFps ? 0.58f : 0.62f, 1e-6f);
        // The reel starts further back for the longer rope, by the rope it takes in at rest.
        if (c.longerRope) {
            EXPECT_LT(w.Tenser().transform().GetPosition().x, tenserX - 1);
        }
        EXPECT_TRUE(w.End().specialParticles->ActiveSelf() == c.longerRope);
    }
}

// Mean distance between neighbouring points of the people's path.
float PathSpacing() {
    const int n = PathManager::PathCount();
    float sum = 0;
    for (int i = 1; i < n; ++i)
        sum += glm::length(PathManager::PathPoint(i) - PathManager::PathPoint(i - 1));
    return n > 1 ? sum / static_cast<float>(n - 1) : 0;
}

TEST_F(RopePhase, TheLongerRopeReachesFurtherButStopsAtTheLimitAndKeepsTheSlideSpeed) {
    // Level 1 with its far pole moved out of the normal rope's reach.
    nlohmann::json far = LoadLevelJson("1");
    const Vector3 farPole(16, 1.5f, 0);
    far["rope"]["pole"] = {farPole.x, farPole.y, farPole.z};
    far["rope"]["hand"] = {farPole.x, farPole.y + 2.5f, farPole.z};
    struct Reach {
        bool attached;
        float tension;
        RopeStretchState tint;
    };
    auto reachFarPole = [&](bool longer) {
        RopeWorld w(far);
        if (longer) w.Ropes().ActivateLongerRope();
        w.Begin();
        w.DragTo(farPole, 60, 30);
        const Reach r{false, w.Ropes().tension, w.Ropes().ropeMaterialSetter->ropeStretchState};
        w.Release();
        w.h.Frames(10);
        return Reach{w.End().IsAttached(), r.tension, r.tint};
    };
    const Reach normal = reachFarPole(false);
    EXPECT_FALSE(normal.attached);
    EXPECT_EQ(normal.tint, RopeStretchState::high) << "held at the limit short of the pole";
    const Reach longer = reachFarPole(true);
    EXPECT_TRUE(longer.attached);
    EXPECT_LT(longer.tension, 0.62f);
    EXPECT_EQ(longer.tint, RopeStretchState::mid) << "near its limit it warns as the normal rope does";

    // Pulled on beyond the pole it turns tense, black, and holds the end short of the finger.
    {
        RopeWorld w(far);
        w.Ropes().ActivateLongerRope();
        w.Begin();
        const Vector3 beyond(34, 1.5f, 0);
        w.DragTo(beyond, 60, 60);
        EXPECT_TRUE(w.Ropes().RopeTooTense());
        EXPECT_EQ(w.Ropes().ropeMaterialSetter->ropeStretchState, RopeStretchState::high);
        EXPECT_GT(glm::length(beyond - w.EndPosition()), 8.0f);
    }

    // On the level's own course both ropes leave the people a path of the same spacing: they
    // slide as fast on either.
    float spacing[2] = {0, 0};
    for (int longerRope = 0; longerRope < 2; ++longerRope) {
        RopeWorld w;
        if (longerRope) w.Ropes().ActivateLongerRope();
        w.Begin();
        w.PlayTrack(w.level.raw["solution"]);
        ASSERT_TRUE(w.h.Until([] { return State() == GameState::GoingOnRope; }, 1200));
        w.h.Frames(5);
        spacing[longerRope] = PathSpacing();
    }
    EXPECT_NEAR(spacing[1] / spacing[0], 1.0f, 0.1f) << spacing[0] << " and " << spacing[1];
}

TEST_F(RopePhase, AReelThatNeverReachesItsRestPlaceNeverMakesTheRopeTooTense) {
    RopeWorld w;
    w.Solver().SetSubsteps(6);
    w.Tenser().SetRestPositionX(100);  // the reel sits left of it for good
    w.Begin();
    w.DragTo(Vector3(14, -6, 0), 60, 60);
    EXPECT_FALSE(w.Tenser().hasComeToRestPosition);
    EXPECT_EQ(w.Solver().Substeps(), 6);
    EXPECT_NEAR(w.Tenser().rb->mass, 0.5f, 1e-6f);
    EXPECT_FALSE(w.Ropes().RopeTooTense());
    // The end followed the finger all the way: nothing slowed it.
    EXPECT_LT(glm::length(w.EndPosition() - Vector3(14, -6, 0)), 0.05f);
}

TEST_F(RopePhase, PullingFarTintsTheRopeBlackAndHoldsTheEndShortOfTheFinger) {
    RopeWorld w;
    w.Begin();
    const Vector3 far(16, -8, 0);
    w.DragTo(far, 60, 60);
    EXPECT_TRUE(w.Tenser().colliding);
    EXPECT_GT(w.Ropes().tension, w.Ropes().Threshold());
    EXPECT_EQ(w.Ropes().ropeMaterialSetter->ropeStretchState, RopeStretchState::high);
    const Vector3 held = w.EndPosition();
    EXPECT_GT(glm::length(far - held), 2.0f);

    // Across the way the end was drawn is refused; back toward the start is allowed.
    const Vector3 start = Point(w.level.raw["rope"]["ropeEnd"]);
    const Vector3 out = glm::normalize(held - start);
    const Vector3 side = held + Vector3(-out.y, out.x, 0) * 3.0f;
    w.DragTo(side, 20, 20);
    EXPECT_LT(glm::length(w.EndPosition() - held), 0.05f);
    w.DragTo(held + (start - held) * 0.3f, 1, 0);
    w.DragTo(held + (start - held) * 0.3f, 1, 40);
    EXPECT_LT(glm::length(w.EndPosition() - start), glm::length(held - start) - 1.0f);

    // Let go away from the pole: the reel turns light.
    w.DragTo(start, 30, 0);
    EXPECT_NEAR(w.Tenser().rb->mass, w.Tenser().MaxMass(), 1e-6f);  // held and moving: heavy
    w.Release();
    w.h.Frames(5);
    EXPECT_NEAR(w.Tenser().rb->mass, w.Tenser().MinMass(), 1e-6f);
}

TEST_F(RopePhase, InputBeforeSetupAndAfterTheGameEndIsIgnored) {
    RopeWorld w;
    w.InitRopeManager();
    w.StartGame();
    const Vector3 start = w.EndPosition();
    w.DragTo(Vector3(0, 6, 0));
    EXPECT_LT(glm::length(w.EndPosition() - start), 1e-4f);
    w.Release();

    w.SetupPlayer();
    w.h.Frames(5);
    w.DragTo(Vector3(0, 6, 0));
    EXPECT_LT(glm::length(w.EndPosition() - Vector3(0, 6, 0)), 0.05f);
    w.Release();

    w.EndGame();
    EXPECT_TRUE(w.Solver().IsSimulating());  // switched off one frame later
    w.h.Frames(2);
    EXPECT_FALSE(w.Solver().IsSimulating());
    EXPECT_EQ(w.Tenser().rb->constraints, engine::RigidbodyConstraints::FreezeAll);
    const Vector3 atEnd = w.EndPosition();
    w.DragTo(Vector3(-4, 3, 0));
    EXPECT_LT(glm::length(w.EndPosition() - atEnd), 1e-4f);
}

TEST_F(RopePhase, WithThePoolUsedUpTheLedgeStillEmptiesAndThePhaseEnds) {
    RopeWorld w(std::nullopt, true);
    ASSERT_NE(engine::FindObjectOfType<PeopleOnPlatformManager>(), nullptr);
    int done = 0;
    engine::GameObject& listener = engine::CreateGameObject("Listener");
    GameManager::whenDone.Add([&] { ++done; }, &listener);
    w.Begin();
    const int ledge = engine::FindObjectOfType<PeopleOnPlatformManager>()->peopleLeft;
    ASSERT_GT(ledge, 0);

    w.PlayTrack(w.level.raw["solution"]);
    ASSERT_TRUE(w.h.Until([&] { return State() == GameState::Battle; }, 1200));
    w.h.Seconds(1);
    EXPECT_EQ(engine::FindObjectOfType<PeopleOnPlatformManager>()->peopleLeft, 0);
    EXPECT_EQ(w.Player().NumberOfGroupsSent(), 0);  // nobody came from the pool: no group counted
    EXPECT_EQ(PersonCounter::Instance->targetPeopleCount, ledge);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(w.Ropes().ropeMaterialSetter->IsStandby());
}

}  // namespace

namespace {

TEST_F(RopePhase, APoolSmallerThanTheLedgeCountsOnlyTheGroupsItFilledAndThePhaseStillEnds) {
    // Without the level's gates, so that every group is one person from the pool.
    nlohmann::json course = LoadLevelJson("1");
    course.erase("gates");
    RopeWorld w(course, true);
    ObjectManager& pool = w.AddPool();
    // Leave two people in the pool.
    while (pool.GetLastActivated() < pool.PoolSize() - 3)
        pool.ActivateNextPerson();

    int done = 0;
    GameManager::whenDone.Add([&] { ++done; }, &pool.gameObject());
    w.Begin();
    const int ledge = engine::FindObjectOfType<PeopleOnPlatformManager>()->peopleLeft;
    ASSERT_GT(ledge, 2);
    w.PlayTrack(w.level.raw["solution"]);
    ASSERT_TRUE(w.h.Until([&] { return State() == GameState::Battle; }, 3000));
    EXPECT_EQ(w.Player().NumberOfGroupsSent(), 2);
    EXPECT_EQ(w.Player().NumberOfGroupsLanded(), 2);
    EXPECT_EQ(PersonCounter::Instance->targetPeopleCount, ledge);
    EXPECT_EQ(done, 1);
}

}  // namespace
