#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/engine/physics/physics_fixture.h"

using namespace engine;
using physics_test::PhysicsScene;

namespace {

// A body-less gate trigger and a person (kinematic body) walked into it.
struct GateScene : PhysicsScene {
    GameObject& gate = Object("gate", {0, 0, 0});
    GameObject& person = Object("person", {-5, 0, 0});
    BoxCollider* gateCollider = nullptr;
    SphereCollider* personCollider = nullptr;
    Rigidbody* personBody = nullptr;

    GateScene() {
        gateCollider = &Box(gate, {2, 2, 2}, true);
        Watch(gate);
        personCollider = &Sphere(person, 0.4f);
        personBody = &Body(person, true);
        Watch(person);
    }
    void WalkIn() {
        personBody->MovePosition({0, 0, 0});
        Steps(1);
    }
};

TEST(Trigger, EnterOnceStayEachStepExitOnLeaving) {
    GateScene s;
    s.Steps(2);
    EXPECT_TRUE(s.events.empty());
    s.WalkIn();
    EXPECT_EQ(s.events, (std::vector<std::string>{"gate enter person", "person enter gate"}));
    s.events.clear();
    s.Steps(3);
    EXPECT_EQ(s.Count("gate stay person"), 3);
    EXPECT_EQ(s.Count("person stay gate"), 3);
    EXPECT_EQ(s.Count("gate enter person"), 0);
    s.events.clear();
    s.personBody->MovePosition({5, 0, 0});
    s.Steps(3);
    EXPECT_EQ(s.events, (std::vector<std::string>{"gate exit person", "person exit gate"}));
}

struct RemovalCase {
    const char* name;
    std::function<void(GateScene&)> remove;
    bool personHearsExit;  // the removed side gets its own Exit only while it stays active
};

void PrintTo(const RemovalCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(TriggerRemoval, TouchingColliderThatGoesAwayRaisesExitOnce) {
    GateScene s;
    s.WalkIn();
    s.Steps(1);
    s.events.clear();
    GetParam().remove(s);
    s.Steps(4);
    EXPECT_EQ(s.Count("gate exit person"), 1);
    // A destroy waits for the end of the frame, so one more Stay may come first; none after.
    auto exit = std::find(s.events.begin(), s.events.end(), "gate exit person");
    EXPECT_EQ(std::find(exit, s.events.end(), "gate stay person"), s.events.end());
    EXPECT_EQ(s.Count("person exit gate"), GetParam().personHearsExit ? 1 : 0);
    EXPECT_EQ(s.physics.ActivePairCount(), 0);
}

TEST_P(TriggerRemoval, RemovalInsideACallbackIsSafe) {
    GateScene s;
    s.gate.GetComponent<physics_test::Probe>()->onTriggerEnter = [&](Collider&) { GetParam().remove(s); };
    s.WalkIn();
    s.Steps(3);
    EXPECT_EQ(s.Count("gate enter person"), 1);
    EXPECT_EQ(s.Count("gate exit person"), 1);
    EXPECT_EQ(s.Count("gate stay person"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, TriggerRemoval,
    ::testing::Values(
        RemovalCase{"DisableCollider", [](GateScene& s) { s.personCollider->SetEnabled(false); }, true},
        RemovalCase{"DeactivateObject", [](GateScene& s) { s.person.SetActive(false); }, false},
        RemovalCase{"DestroyObject", [](GateScene& s) { Destroy(s.person); }, false},
        RemovalCase{"DestroyCollider", [](GateScene& s) { Destroy(s.personCollider); }, false},
        RemovalCase{"DisableGate", [](GateScene& s) { s.gateCollider->SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, ReenabledColliderEntersAgain) {
    GateScene s;
    s.WalkIn();
    s.personCollider->SetEnabled(false);
    s.Steps(1);
    s.personCollider->SetEnabled(true);
    s.Steps(1);
    EXPECT_EQ(s.Count("gate enter person"), 2);
    EXPECT_EQ(s.Count("gate exit person"), 1);
}

TEST(Trigger, BodylessCollidersMovedByTransformAreSeenIncludingTeleports) {
    PhysicsScene s;
    GameObject& gate = s.Object("gate", {0, 0, 0});
    s.Sphere(gate, 1, true);
    s.Watch(gate);
    GameObject& group = s.Object("group", {0, 0, -10});
    s.Box(group, {1, 1, 1}, true);  // a group detector: also a trigger, no body
    s.Steps(1);
    group.transform().SetPosition({0, 0, 0.5f});
    s.Steps(1);
    group.transform().SetPosition({0, 0, 30});
    s.Steps(1);
    EXPECT_EQ(s.events, (std::vector<std::string>{"gate enter group", "gate exit group"}));
}

TEST(Trigger, ChildColliderOfABodyAlsoReportsToTheBodyObject) {
    PhysicsScene s;
    GameObject& zone = s.Object("zone", {0, 0, 0});
    s.Box(zone, {2, 2, 2}, true);
    GameObject& root = s.Object("root", {0, 0, 5});
    auto& rb = s.Body(root, true);
    s.Watch(root);
    GameObject& hand = CreateGameObject("hand", &root.transform());
    s.Sphere(hand, 0.2f);
    s.Watch(hand);
    EXPECT_EQ(hand.GetComponent<SphereCollider>()->attachedRigidbody(), &rb);
    rb.MovePosition({0, 0, 0});
    s.Steps(1);
    EXPECT_EQ(s.Count("hand enter zone"), 1);
    EXPECT_EQ(s.Count("root enter zone"), 1);
}

// Size, layer and trigger fields are plain members a script may set at any time,
// with or without moving anything; the next step must see the change.
struct ChangeCase {
    const char* name;
    bool startInside;
    std::function<void(GateScene&)> change;
    const char* gateHears;  // the gate's one event at the step after the change
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class TriggerFieldChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TriggerFieldChange, IsSeenAtTheNextStep) {
    const ChangeCase& c = GetParam();
    GateScene s;
    const Vector3 stand = c.startInside ? Vector3(0, 0, 0) : Vector3(-2, 0, 0);
    // The person is moved to where it stands every step (its transform changes),
    // the gate never is (its transform stays as it was).
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            s.personBody->MovePosition(stand);
            s.Steps(1);
        }
    };
    step(3);
    s.events.clear();
    c.change(s);
    step(1);
    EXPECT_EQ(s.Count(std::string("gate ") + c.gateHears + " person"), 1) << c.name;
    s.events.clear();
    step(2);
    EXPECT_EQ(s.Count("gate enter person") + s.Count("gate exit person"), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerFieldChange,
    ::testing::Values(
        ChangeCase{"MovedPersonGrows", false, [](GateScene& s) { s.personCollider->radius = 1.5f; }, "enter"},
        ChangeCase{"MovedPersonsCenterShifts", false,
                   [](GateScene& s) { s.personCollider->center = Vector3(1.5f, 0, 0); }, "enter"},
        ChangeCase{"StillGateGrows", false, [](GateScene& s) { s.gateCollider->size = Vector3(5, 2, 2); },
                   "enter"},
        ChangeCase{"StillGateMovesToAnIgnoredLayer", true,
                   [](GateScene& s) {
                       s.physics.IgnoreLayerCollision(0, 8);
                       s.gate.layer = 8;
                   },
                   "exit"},
        ChangeCase{"MovedPersonMovesToAnIgnoredLayer", true,
                   [](GateScene& s) {
                       s.physics.IgnoreLayerCollision(0, 8);
                       s.person.layer = 8;
                   },
                   "exit"},
        ChangeCase{"StillGateStopsBeingATrigger", true,
                   [](GateScene& s) { s.gateCollider->isTrigger = false; }, "exit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Trigger, IgnoredLayersDoNotReport) {
    GateScene s;
    s.person.layer = 8;
    s.physics.IgnoreLayerCollision(0, 8);
    s.WalkIn();
    s.Steps(1);
    EXPECT_TRUE(s.events.empty());
}

}  // namespace

namespace {

TEST(Trigger, CallbacksThatAddOrRemoveCollidersStillReachEveryBehaviour) {
    GateScene s;
    auto& second = s.gate.AddComponent<physics_test::Probe>();
    second.out = &s.events;
    second.id = "gate2";
    // The first behaviour spawns many colliders (the registry grows and moves) and
    // switches the gate off; the second must still hear the same Enter.
    s.gate.GetComponent<physics_test::Probe>()->onTriggerEnter = [&](Collider&) {
        for (int i = 0; i < 300; ++i)
            s.Sphere(s.Object("spawn", {100.0f + i, 0, 0}), 0.1f);
        s.gateCollider->SetEnabled(false);
    };
    s.WalkIn();
    s.Steps(2);
    EXPECT_EQ(s.Count("gate enter person"), 1);
    EXPECT_EQ(s.Count("gate2 enter person"), 1);
    EXPECT_EQ(s.Count("gate exit person"), 1);
    EXPECT_EQ(s.Count("gate2 exit person"), 1);
    EXPECT_EQ(s.Count("person exit gate"), 1);
}

}  // namespace

// A crowd of triggers on a layer that ignores itself, among a few gates and
// solid props on another: each pair reports once, whichever side is the larger
// (the smaller side of two grids does the searching), and a collider that stops
// being a trigger where it stands stops reporting with what it only overlapped.
TEST(Trigger, CrowdAndGatesPairTheSameWhicheverSideIsLarger) {
    constexpr int CROWD = 10;
    for (int people : {3, 40}) {
        SCOPED_TRACE(people);
        PhysicsScene s;
        s.physics.IgnoreLayerCollision(CROWD, CROWD);
        for (int i = 0; i < people; ++i) {
            GameObject& p = s.Object("p" + std::to_string(i), {static_cast<float>(i), 0, 0});
            p.layer = CROWD;
            s.Sphere(p, 0.4f, true);
            s.Watch(p);
        }
        // Gates over people 0-1 and 2; a prop (solid, no body) under person 1; 20 props far away.
        s.Box(s.Object("gate", {0.5f, 0, 0}), {2, 1, 1}, true);
        s.Box(s.Object("gate", {2, 0, 0}), {0.5f, 1, 1}, true);
        s.Sphere(s.Object("prop", {1, -0.5f, 0}), 0.3f);
        for (int k = 0; k < 20; ++k)
            s.Sphere(s.Object("far", {100.0f + k, 0, 0}), 0.3f);
        s.Steps(1);
        EXPECT_EQ(s.Count("p0 enter gate"), 1);
        EXPECT_EQ(s.Count("p1 enter gate"), 1);
        EXPECT_EQ(s.Count("p2 enter gate"), 1);
        EXPECT_EQ(s.Count("p1 enter prop"), 1);
        EXPECT_EQ(s.Count("p0 enter p1"), 0);
        EXPECT_EQ(s.Count("p3 enter gate"), 0);
        EXPECT_EQ(s.Count("p1 enter far"), 0);
        s.events.clear();
        // No longer a trigger and without a body: the prop stops reporting with it, the gate
        // (a trigger reports whatever it overlaps) does not.
        GameObject* p1 = GameObject::Find("p1");
        ASSERT_TRUE(p1);
        p1->GetComponent<SphereCollider>()->isTrigger = false;
        s.Steps(1);
        EXPECT_EQ(s.Count("p1 stay gate"), 1);
        EXPECT_EQ(s.Count("p1 exit prop"), 1);
        EXPECT_EQ(s.Count("p0 stay gate"), 1);
    }
}

namespace {

// Hears when something comes in, and nothing else.
class EnterCounter : public Behaviour {
public:
    std::function<void()> onEnter;
    int enters = 0;
    void OnTriggerEnter(Collider&) override {
        ++enters;
        if (onEnter) onEnter();
    }
};

}  // namespace

// Stay events that no behaviour overrides are dropped once both sides have
// shown it; a listener that turns up later hears them from its first step, even
// one added by an earlier callback of the same step, and so does a body's
// object that listens where its child collider does not.
TEST(Trigger, StayReachesEveryListenerThatTurnsUpAfterThePairWentQuiet) {
    PhysicsScene s;
    GameObject& gate = s.Object("gate", {0, 0, 0});
    s.Box(gate, {4, 2, 2}, true);
    gate.AddComponent<EnterCounter>();
    // Registered in this order, the newcomer's Enter comes before the stayer's Stay.
    GameObject& newcomer = s.Object("newcomer", {0, 0, 9});
    s.Sphere(newcomer, 0.4f, true);
    auto& newcomerEnters = newcomer.AddComponent<EnterCounter>();
    GameObject& stayer = s.Object("stayer", {0.5f, 0, 0});
    s.Sphere(stayer, 0.4f, true);
    stayer.AddComponent<EnterCounter>();
    GameObject& carrier = s.Object("carrier", {-1, 0, 0});
    s.Body(carrier, true, false);
    GameObject& hand = CreateGameObject("hand", &carrier.transform());
    s.Sphere(hand, 0.2f);
    hand.AddComponent<EnterCounter>();
    s.Steps(3);
    EXPECT_EQ(gate.GetComponent<EnterCounter>()->enters, 2);  // the stayer and the hand
    EXPECT_TRUE(s.events.empty());

    s.Watch(carrier);
    s.Steps(2);
    EXPECT_EQ(s.Count("carrier stay gate"), 2);

    s.Watch(gate);
    s.Steps(1);
    EXPECT_EQ(s.Count("gate stay stayer"), 1);
    EXPECT_EQ(s.Count("gate stay hand"), 1);

    newcomerEnters.onEnter = [&] { s.Watch(stayer); };
    newcomer.transform().SetPosition({1.7f, 0, 0});
    s.Steps(1);
    EXPECT_EQ(newcomerEnters.enters, 1);
    EXPECT_EQ(s.Count("stayer stay gate"), 1);
    s.Steps(1);
    EXPECT_EQ(s.Count("stayer stay gate"), 2);
}

namespace {
class Quiet : public Behaviour {};
}  // namespace

// The same for enter and exit: two objects whose behaviours hear nothing pass
// through each other until both lists are known deaf; a listener added then
// hears the next enter and exit, on either side.
TEST(Trigger, EnterAndExitReachAListenerAddedAfterThePairWentQuiet) {
    PhysicsScene s;
    GameObject& zone = s.Object("zone", {0, 0, 0});
    s.Box(zone, {2, 2, 2}, true);
    zone.AddComponent<Quiet>();
    GameObject& walker = s.Object("walker", {5, 0, 0});
    s.Sphere(walker, 0.4f);
    walker.AddComponent<Quiet>();
    auto passThrough = [&] {
        walker.transform().SetPosition({0, 0, 0});
        s.Steps(1);
        walker.transform().SetPosition({5, 0, 0});
        s.Steps(1);
    };
    passThrough();
    passThrough();
    s.Watch(walker);
    passThrough();
    EXPECT_EQ(s.events, (std::vector<std::string>{"walker enter zone", "walker exit zone"}));
    s.events.clear();
    s.Watch(zone);
    passThrough();
    EXPECT_EQ(s.Count("zone enter walker"), 1);
    EXPECT_EQ(s.Count("zone exit walker"), 1);
    EXPECT_EQ(s.Count("walker enter zone"), 1);
}
