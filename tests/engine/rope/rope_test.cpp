#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_solver.h"
#include "engine/rope/rope_system.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

constexpr int PARTICLES = 100;
constexpr float SPACING = 0.25f;
constexpr float REST = (PARTICLES - 1) * SPACING;
constexpr float RADIUS = 0.1f;

// A solver object with one rope whose two end groups are attached to two anchor objects.
struct RopeRig {
    explicit RopeRig(testing_support::Harness& h, float span = 0.8f * REST, int particles = PARTICLES) {
        // No AddSystem here: the first solver adds the rope system itself outside a frame.
        GameObject& solverObject = h.world.CreateGameObject("Solver");
        solver = &solverObject.AddComponent<RopeSolver>();
        solver->SetSubsteps(4);
        solver->constraintIterations = 4;
        solver->damping = 1.0f;
        start = &h.world.CreateGameObject("Start").transform();
        end = &h.world.CreateGameObject("End").transform();
        start->SetPosition({0, 0, 0});
        end->SetPosition({span, 0, 0});
        GameObject& ropeObject = h.world.CreateGameObject("Rope", &solverObject.transform());
        rope = &ropeObject.AddComponent<Rope>();
        rope->SetBlueprint(RopeBlueprint::Make(particles, SPACING, RADIUS, 0.1f));
        rope->ResetLayout(start->GetPosition(), end->GetPosition());
        startAttachment = &rope->AddAttachment("start", start);
        endAttachment = &rope->AddAttachment("end", end);
        solver->onContacts.Add([this](const std::vector<RopeContact>& c) {
            ++reports;
            last = c;
        });
    }

    float LowestY() const {
        float y = std::numeric_limits<float>::max();
        for (const Vector3& p : rope->Positions())
            y = std::min(y, p.y);
        return y;
    }
    float LongestSegment() const {
        float longest = 0;
        for (int i = 1; i < rope->ParticleCount(); ++i)
            longest = std::max(longest, glm::length(rope->PositionAt(i) - rope->PositionAt(i - 1)));
        return longest;
    }
    bool AllFinite() const {
        for (const Vector3& p : rope->Positions())
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
        return true;
    }
    int ContactsWith(int collider) const {
        int n = 0;
        for (const RopeContact& c : last)
            n += c.collider == collider;
        return n;
    }

    RopeSolver* solver;
    Rope* rope;
    Transform* start;
    Transform* end;
    RopeAttachment* startAttachment;
    RopeAttachment* endAttachment;
    int reports = 0;
    std::vector<RopeContact> last;
};

// Frames until the loop has run at least one fixed step.
void OneStep(testing_support::Harness& h) {
    do {
        h.Frames(1);
    } while (h.world.FixedStepsLastFrame() == 0);
}

TEST(RopeTest, HangingRopeSettlesWithBoundedStretchAndSags) {
    testing_support::Harness h;
    RopeRig rig(h);
    h.Seconds(6);
    EXPECT_LE(rig.rope->Tension(), 1.02f);
    EXPECT_GE(rig.rope->Tension(), 0.99f);  // a hanging rope is at its full length, not bunched
    EXPECT_LE(rig.LongestSegment(), SPACING * 1.05f);
    EXPECT_LT(rig.LowestY(), -2.0f);
    // The ends stay on their anchors.
    EXPECT_LT(glm::length(rig.rope->PositionAt(0) - rig.start->GetPosition()), 1e-4f);
    EXPECT_LT(glm::length(rig.rope->PositionAt(PARTICLES - 1) - rig.end->GetPosition()), 1e-4f);
}

// The ends are pushed together to a third of the rest length, without gravity: a rope that takes
// up its slack shortens evenly down to its compression limit and no further, so one that may not
// gather that far buckles and keeps its length.
TEST(RopeTest, RopeWithEndsPushedTogetherShortensDownToItsCompressionLimit) {
    struct Case {
        float maxCompression;
        bool gather;
        float minTension, maxTension;
    };
    const Case cases[] = {
        {0.7f, true, 0.34f, 0.36f},
        {0.5f, true, 0.49f, 0.60f},
        {0.7f, false, 0.30f, 1.02f},  // free slack may crumple instead; it still keeps the limits
        {0.0f, false, 0.99f, 1.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxCompression << (c.gather ? " gathering" : ""));
        testing_support::Harness h;
        RopeRig rig(h, 0.9f * REST);
        rig.solver->gravity = Vector3(0);
        rig.rope->maxCompression = c.maxCompression;
        rig.rope->gatherSlack = c.gather;
        rig.rope->gatherCompliance = 3e-4f;
        const float target = 0.35f * REST;
        for (int i = 1; i <= 60; ++i) {
            // A small sideways drift gives a rope that must buckle a direction to go.
            rig.end->SetPosition({0.9f * REST + (target - 0.9f * REST) * i / 60.0f, 0.01f * i, 0});
            h.Frames(1);
        }
        h.Seconds(3);
        ASSERT_TRUE(rig.AllFinite());
        EXPECT_GE(rig.rope->Tension(), c.minTension);
        EXPECT_LE(rig.rope->Tension(), c.maxTension);
        float shortest = SPACING;
        for (int i = 1; i < PARTICLES; ++i)
            shortest = std::min(shortest, glm::length(rig.rope->PositionAt(i) - rig.rope->PositionAt(i - 1)));
        EXPECT_GE(shortest, SPACING * (1 - c.maxCompression) * 0.95f);
        EXPECT_LE(rig.LongestSegment(), SPACING * 1.05f);
    }
}

TEST(RopeTest, GatheredRopeStaysTautInsteadOfSagging) {
    testing_support::Harness h;
    RopeRig rig(h, 0.35f * REST);
    rig.rope->maxCompression = 0.7f;
    rig.rope->gatherSlack = true;
    rig.rope->gatherCompliance = 3e-4f;
    h.Seconds(5);
    EXPECT_NEAR(rig.rope->Tension(), 0.35f, 0.02f);
    EXPECT_GT(rig.LowestY(), -0.5f);

    // Without taking up slack, free compression lets gravity pull the rope back to full length.
    testing_support::Harness h2;
    RopeRig slack(h2, 0.35f * REST);
    slack.rope->maxCompression = 0.7f;
    h2.Seconds(5);
    EXPECT_GT(slack.rope->Tension(), 0.9f);
}

RopeColliderShape Peg(RopeColliderKind kind, Vector3 center) {
    RopeColliderShape s;
    s.kind = kind;
    s.center = center;
    s.radius = 0.5f;
    s.halfExtents = Vector3(0.5f, 0.5f, 0.5f);
    s.height = 3.0f;
    s.rotation = kind == RopeColliderKind::Capsule ? EulerDegrees({90, 0, 0}) : Quaternion(1, 0, 0, 0);
    return s;
}

// A rope draped over a peg: contacts name the peg and the particles that lie on it, no particle
// sinks in, and the contacts go with the peg.
TEST(RopeTest, PegHoldsTheRopeAndReportsItsContactsUntilDisabled) {
    const RopeColliderKind kinds[] = {RopeColliderKind::Sphere, RopeColliderKind::Box,
                                      RopeColliderKind::Capsule};
    for (RopeColliderKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        testing_support::Harness h;
        RopeRig rig(h, 0.9f * REST);
        const float mid = 0.45f * REST;
        RopeColliderList& list = rig.solver->BuiltInColliders();
        list.Add(Peg(RopeColliderKind::Sphere, {mid, 20, 0}));  // far away: never touched
        const int peg = list.Add(Peg(kind, {mid, -1.5f, 0}));
        h.Seconds(4);

        ASSERT_GT(rig.ContactsWith(peg), 0);
        EXPECT_EQ(rig.ContactsWith(0), 0);
        bool onTop = false;
        for (const RopeContact& c : rig.last) {
            ASSERT_EQ(c.collider, peg);
            ASSERT_GE(rig.rope->RopeIndexOf(c.particle), 0);
            Vector3 p = rig.rope->GetParticlePosition(c.particle);
            Vector3 n;
            float d = ShapeSignedDistance(*list.Get(peg), p, n);
            EXPECT_NEAR(c.distance, d - RADIUS, 1e-4f);
            EXPECT_LT(c.distance, rig.solver->contactOffset);
            EXPECT_NEAR(glm::length(c.point - (p - n * d)), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::length(c.normal - n), 0.0f, 1e-4f);
            onTop = onTop || (c.normal.y > 0.9f && c.distance < 0.025f);
        }
        EXPECT_TRUE(onTop);
        // Held up by the peg, nothing sinks into it, and particles off the peg report nothing.
        int near = 0;
        for (int i = 0; i < PARTICLES; ++i) {
            Vector3 n;
            float d = ShapeSignedDistance(*list.Get(peg), rig.rope->PositionAt(i), n) - RADIUS;
            EXPECT_GT(d, -0.02f) << i;
            near += d < rig.solver->contactOffset;
        }
        EXPECT_EQ(near, rig.ContactsWith(peg));
        const float held = rig.LowestY();

        list.SetEnabled(peg, false);
        OneStep(h);
        EXPECT_EQ(rig.ContactsWith(peg), 0);
        h.Seconds(2);
        EXPECT_LT(rig.LowestY(), held - 0.5f);  // nothing holds it up any more
    }
}

TEST(RopeTest, CollidersOutsideTheLayerMaskAreIgnored) {
    testing_support::Harness h;
    RopeRig rig(h, 0.7f * REST);
    RopeColliderShape s = Peg(RopeColliderKind::Sphere, {0.35f * REST, -2.0f, 0});
    s.layer = 5;
    rig.solver->BuiltInColliders().Add(s);
    rig.solver->collisionLayerMask = ~(1u << 5);
    h.Seconds(3);
    EXPECT_TRUE(rig.last.empty());
    EXPECT_LT(rig.LowestY(), -3.0f);
}

// A trigger across the rope's path reports the particles inside it and leaves every position
// exactly as a run without it.
TEST(RopeTest, TriggerReportsButDoesNotPush) {
    auto run = [](bool withTrigger, std::vector<Vector3>& out, std::vector<RopeContact>& contacts) {
        testing_support::Harness h;
        RopeRig rig(h);
        if (withTrigger) {
            RopeColliderShape s = Peg(RopeColliderKind::Box, {0.4f * REST, -3.0f, 0});
            s.halfExtents = Vector3(1.0f, 10.0f, 1.0f);
            s.isTrigger = true;
            rig.solver->BuiltInColliders().Add(s);
        }
        h.Seconds(2);
        out = rig.rope->Positions();
        contacts = rig.last;
    };
    std::vector<Vector3> plain, triggered;
    std::vector<RopeContact> none, some;
    run(false, plain, none);
    run(true, triggered, some);
    ASSERT_EQ(plain.size(), triggered.size());
    EXPECT_EQ(std::memcmp(plain.data(), triggered.data(), plain.size() * sizeof(Vector3)), 0);
    EXPECT_TRUE(none.empty());
    ASSERT_FALSE(some.empty());
    for (const RopeContact& c : some) {
        EXPECT_EQ(c.collider, 0);
        EXPECT_LT(c.distance, 0.0f);  // inside the trigger
    }
}

TEST(RopeTest, SubstepChangeAppliesFromTheNextStep) {
    testing_support::Harness h;
    RopeRig a(h), b(h);
    for (int i = 0; i < 10; ++i) {
        a.solver->Step(0.02f);
        b.solver->Step(0.02f);
    }
    b.solver->SetSubsteps(8);
    EXPECT_EQ(b.solver->Substeps(), 8);
    EXPECT_EQ(a.rope->Positions(), b.rope->Positions());  // nothing moves until the next step
    a.solver->Step(0.02f);
    b.solver->Step(0.02f);
    EXPECT_NE(a.rope->Positions(), b.rope->Positions());

    // Out-of-range counts are clamped with a log line.
    b.solver->SetSubsteps(0);
    EXPECT_EQ(b.solver->Substeps(), 1);
    EXPECT_TRUE(h.log.Contains("substep count 0"));
}

TEST(RopeTest, AttachmentDragsItsGroupAndTheRopeFollows) {
    testing_support::Harness h;
    RopeRig rig(h);
    rig.solver->gravity = Vector3(0);
    rig.endAttachment->SetEnabled(false);
    rig.start->SetPosition({0, 0, 1});
    rig.startAttachment->SetTarget(rig.start);  // binds again: the group keeps this offset
    const Vector3 offset = rig.rope->PositionAt(0) - rig.start->GetPosition();
    const Vector3 tailBefore = rig.rope->PositionAt(PARTICLES - 1);

    // A jump of the target within one step is spread over the substeps and ends on the target.
    rig.start->SetPosition({-3, 0, 1});
    OneStep(h);
    EXPECT_LT(glm::length(rig.rope->PositionAt(0) - (rig.start->GetPosition() + offset)), 1e-5f);
    // Spread, the group moved a share in every substep, so it leaves the step with the jump's
    // speed; moved all at once in the first substep, it would have none.
    EXPECT_NEAR(rig.rope->VelocityAt(0).x, -3.0f / Time::FixedDeltaTime(), 1.0f);

    for (int i = 0; i < 60; ++i) {
        rig.start->SetPosition(rig.start->GetPosition() + Vector3(-0.1f, 0, 0));
        h.Frames(1);
    }
    EXPECT_LT(glm::length(rig.rope->PositionAt(0) - (rig.start->GetPosition() + offset)), 1e-5f);
    EXPECT_LT(rig.rope->PositionAt(PARTICLES - 1).x, tailBefore.x - 3.0f);
    EXPECT_LE(rig.LongestSegment(), SPACING * 1.15f);  // dragged fast, it gives a little
    h.Seconds(1);
    EXPECT_LE(rig.LongestSegment(), SPACING * 1.02f);

    // Retargeting binds at the current offset; the new target then leads.
    GameObject& pole = h.world.CreateGameObject("Pole");
    pole.transform().SetPosition({5, 5, 0});
    rig.startAttachment->SetTarget(&pole.transform());
    const Vector3 poleOffset = rig.rope->PositionAt(0) - pole.transform().GetPosition();
    pole.transform().SetPosition({6, 5, 0});
    OneStep(h);
    EXPECT_LT(glm::length(rig.rope->PositionAt(0) - (pole.transform().GetPosition() + poleOffset)), 1e-5f);

    // A destroyed target lets its group go.
    h.world.DestroyImmediate(&pole);
    rig.solver->gravity = Vector3(0, -9.81f, 0);
    const float y = rig.rope->PositionAt(0).y;
    h.Seconds(0.5);
    EXPECT_LT(rig.rope->PositionAt(0).y, y - 0.1f);
}

TEST(RopeTest, IdenticalRunsGiveBitIdenticalPositions) {
    auto run = [] {
        testing_support::Harness h;
        RopeRig rig(h);
        rig.rope->maxCompression = 0.6f;
        rig.rope->gatherSlack = true;
        rig.rope->bendingEnabled = true;
        rig.rope->bendCompliance = 1e-3f;
        rig.solver->friction = 0.3f;
        rig.solver->BuiltInColliders().Add(Peg(RopeColliderKind::Sphere, {6, -1.5f, 0}));
        rig.solver->BuiltInColliders().Add(Peg(RopeColliderKind::Box, {12, -2.0f, 0.2f}));
        for (int i = 0; i < 150; ++i) {
            rig.end->SetPosition({0.8f * REST - 0.05f * i, 0.02f * i, 0});
            h.Frames(1);
        }
        return rig.rope->Positions();
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(Vector3)), 0);
}

// The loop only steps a solver that is active, enabled and has its updater on; a report comes
// after every step, empty or not.
TEST(RopeTest, SolverAndUpdaterSwitchesStopTheSimulation) {
    testing_support::Harness h;
    RopeRig rig(h);
    h.Frames(3);
    const int reports = rig.reports;
    EXPECT_GE(reports, 2);
    EXPECT_TRUE(rig.last.empty());

    auto frozen = [&](auto&& off, auto&& on) {
        off();
        std::vector<Vector3> before = rig.rope->Positions();
        int r = rig.reports;
        h.Frames(5);
        EXPECT_EQ(before, rig.rope->Positions());
        EXPECT_EQ(r, rig.reports);
        on();
        h.Frames(2);
        EXPECT_NE(before, rig.rope->Positions());
    };
    frozen([&] { rig.solver->SetEnabled(false); }, [&] { rig.solver->SetEnabled(true); });
    frozen([&] { rig.solver->SetUpdaterEnabled(false); }, [&] { rig.solver->SetUpdaterEnabled(true); });
    frozen([&] { rig.solver->gameObject().SetActive(false); },
           [&] { rig.solver->gameObject().SetActive(true); });
}

// Prepared ropes wait inactive under the solver; the live one is numbered from 0.
TEST(RopeTest, OnlyActiveRopesTakeSolverIndices) {
    testing_support::Harness h;
    h.world.AddSystem<RopeSystem>();
    GameObject& solverObject = h.world.CreateGameObject("Solver");
    RopeSolver& solver = solverObject.AddComponent<RopeSolver>();
    std::vector<Rope*> ropes;
    for (int i = 0; i < 3; ++i) {
        GameObject& o = h.world.CreateGameObject("Rope" + std::to_string(i), &solverObject.transform());
        Rope& r = o.AddComponent<Rope>();
        r.SetBlueprint(RopeBlueprint::Make(10 + i, 0.5f, 0.1f, 0.1f));
        o.SetActive(false);
        ropes.push_back(&r);
    }
    EXPECT_EQ(solver.ParticleCount(), 0);
    ropes[1]->gameObject().SetActive(true);
    ASSERT_EQ(solver.Ropes().size(), 1u);
    EXPECT_EQ(ropes[1]->SolverIndices().front(), 0);
    EXPECT_EQ(ropes[1]->SolverIndices().back(), 10);
    EXPECT_EQ(solver.ParticleCount(), 11);
    ropes[0]->gameObject().SetActive(true);
    EXPECT_EQ(ropes[0]->SolverIndices().front(), 0);
    EXPECT_EQ(ropes[1]->SolverIndices().front(), 10);
    EXPECT_EQ(solver.GetParticlePosition(10), ropes[1]->PositionAt(0));
    EXPECT_EQ(ropes[1]->RopeIndexOf(9), -1);

    // A rope that goes inactive is no longer stepped.
    ropes[0]->gameObject().SetActive(false);
    std::vector<Vector3> before = ropes[0]->Positions();
    h.Frames(5);
    EXPECT_EQ(before, ropes[0]->Positions());
    EXPECT_NE(ropes[1]->PositionAt(3).y, 0.0f);
}

TEST(RopeTest, ContactsMapToTheColliderObjectAndDropWhenItIsDestroyed) {
    testing_support::Harness h;
    RopeRig rig(h, 0.7f * REST);
    GameObject& pegObject = h.world.CreateGameObject("Peg");
    pegObject.tag = "Peg";
    RopeColliderShape s = Peg(RopeColliderKind::Sphere, {0.35f * REST, -2.0f, 0});
    s.owner = &pegObject.transform();  // any component of the object stands in for its collider
    const int peg = rig.solver->BuiltInColliders().Add(s);
    h.Seconds(3);
    ASSERT_GT(rig.ContactsWith(peg), 0);
    ASSERT_NE(rig.solver->ColliderObject(peg), nullptr);
    EXPECT_EQ(rig.solver->ColliderObject(peg)->tag, "Peg");
    EXPECT_EQ(rig.solver->ColliderObject(peg + 1), nullptr);
    EXPECT_EQ(rig.solver->ColliderObject(-1), nullptr);

    h.world.DestroyImmediate(&pegObject);
    OneStep(h);
    EXPECT_EQ(rig.ContactsWith(peg), 0);
    EXPECT_EQ(rig.solver->ColliderOwner(peg), nullptr);
}

TEST(RopeTest, BadInputIsLoggedAndReplacedBySafeValues) {
    testing_support::Harness h;
    RopeRig rig(h);
    RopeBlueprint bad = RopeBlueprint::Make(0, -1.0f, -0.5f, 0.0f);
    bad.groups[0].indices.push_back(99);
    rig.rope->SetBlueprint(bad);
    EXPECT_EQ(rig.rope->ParticleCount(), 2);
    EXPECT_GT(rig.rope->RestLength(), 0.0f);
    EXPECT_TRUE(h.log.Contains("particle count 0"));
    EXPECT_TRUE(h.log.Contains("spacing must be positive"));
    EXPECT_TRUE(h.log.Contains("lists particles outside the rope"));

    rig.rope->SetBlueprint(RopeBlueprint::Make(PARTICLES, SPACING, RADIUS, 0.1f));
    rig.rope->ResetLayout({0, 0, 0}, {REST, 0, 0});
    rig.startAttachment->SetGroup("no such group");
    EXPECT_TRUE(h.log.Contains("no particle group named 'no such group'"));
    EXPECT_FALSE(rig.startAttachment->IsBound());

    // A target that goes non-finite cannot poison the rope.
    rig.endAttachment->SetGroup("end");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    rig.end->SetPosition({nan, 0, 0});
    h.Frames(3);
    EXPECT_TRUE(rig.AllFinite());
    EXPECT_TRUE(h.log.Contains("left the finite range"));
    EXPECT_TRUE(std::isfinite(rig.rope->CalculateLength()));
}

}  // namespace

namespace {

// The game's rope as recommended: 100 particles over 60 units, gathering to 30 % of rest length
// and taking up its slack. A weight behind the start pole holds the tension near 0.35 until it
// reaches its stop; the finger then draws the end over the start pole and past three pegs to a far
// pole 25 units away.
TEST(RopeTest, GameRopeGathersBehindTheStartPoleAndRunsOutAtTheFarPole) {
    testing_support::Harness h;
    h.world.AddSystem<RopeSystem>();
    GameObject& so = h.world.CreateGameObject("Solver");
    RopeSolver& solver = so.AddComponent<RopeSolver>();
    solver.SetSubsteps(4);
    solver.constraintIterations = 4;
    solver.damping = 1.0f;
    const float restLength = 60;
    const float stopX = 25.5f - 0.62f * restLength;
    Transform& tenser = h.world.CreateGameObject("Tenser").transform();
    Transform& finger = h.world.CreateGameObject("RopeEnd").transform();
    tenser.SetPosition({-0.35f * restLength + 1.5f, -1, 0});
    finger.SetPosition({1, 0.5f, 0});
    Rope& rope = h.world.CreateGameObject("Rope", &so.transform()).AddComponent<Rope>();
    rope.SetBlueprint(RopeBlueprint::ForLength(restLength, restLength / 99, 0.15f, 0.1f));
    ASSERT_EQ(rope.ParticleCount(), 100);
    rope.maxCompression = 0.7f;
    rope.gatherSlack = true;
    rope.gatherCompliance = 3e-4f;
    rope.ResetLayout(tenser.GetPosition(), finger.GetPosition());
    rope.AddAttachment("start", &tenser);
    rope.AddAttachment("end", &finger);
    auto peg = [&](Vector3 c, float r, bool trigger = false) {
        RopeColliderShape s;
        s.center = c;
        s.radius = r;
        s.isTrigger = trigger;
        return solver.BuiltInColliders().Add(s);
    };
    const int startPole = peg({0, 0, 0}, 0.3f);
    for (float x : {6.0f, 12.0f, 18.0f})
        peg({x, -0.2f, 0}, 0.5f);
    const int farPole = peg({25, 0.5f, 0}, 1.0f, true);  // the pole's catch area

    bool drawing = false;
    auto frame = [&] {
        // The weight gives way toward the pole above 0.35 and pulls back below it.
        Vector3 t = tenser.GetPosition();
        t.x = std::min(stopX, t.x + 20.0f * (rope.Tension() - 0.35f) / 60.0f);
        tenser.SetPosition(t);
        if (drawing) {
            Vector3 e = finger.GetPosition();
            e.x = std::min(25.0f, e.x + 10.0f / 60.0f);
            finger.SetPosition(e);
        }
        h.Frames(1);
    };
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_NEAR(rope.Tension(), 0.35f, 0.02f);
    EXPECT_LT(tenser.GetPosition().x, stopX - 5.0f);

    drawing = true;
    for (int i = 0; i < 180; ++i)
        frame();
    EXPECT_FLOAT_EQ(tenser.GetPosition().x, stopX);
    EXPECT_NEAR(rope.Tension(), 0.62f, 0.03f);
    // Taut over the course: no particle between the poles hangs below the peg tops.
    for (const Vector3& p : rope.Positions()) {
        if (p.x > 0.5f && p.x < 24.5f) {
            EXPECT_GT(p.y, 0.2f) << p.x;
        }
    }
    auto touches = [&](int collider) {
        for (const RopeContact& c : solver.Contacts())
            if (c.collider == collider && c.distance < 0.025f) return true;
        return false;
    };
    EXPECT_TRUE(touches(startPole));
    EXPECT_TRUE(touches(farPole));
}

}  // namespace
