#include <gtest/gtest.h>

#include "crowd/adder.h"
#include "crowd/divider.h"
#include "crowd/multiplier.h"
#include "crowd/person_controller.h"
#include "crowd/person_mesh_manager.h"
#include "crowd/single_person_adder.h"
#include "crowd/subtractor.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "tests/crowd/crowd_fixture.h"

using crowd_test::CrowdWorld;
using templates::GateKind;

namespace {

Effector& MakeGate(GateKind kind, int value, engine::Vector3 at = {0, -100, 0}) {
    engine::GameObject& go =
        engine::Instantiate(templates::Gate(kind, value, effector_shapes::Sphere), nullptr);
    go.transform().SetPosition(at);
    return *go.GetComponent<Effector>();
}

struct GroupEffectCase {
    const char* name;
    GateKind kind;
    int value;
    int groupSize;
    int expectedMembers;
    int expectedTarget;
    const char* popup;  // "" when the gate shows none
    const char* label;
};

class GroupGate : public ::testing::TestWithParam<GroupEffectCase> {};

TEST_P(GroupGate, ChangesTheGroupTheCounterAndTheLabels) {
    const GroupEffectCase c = GetParam();
    CrowdWorld w;
    GroupManager& g = w.GroupOf(c.groupSize);
    Effector& gate = MakeGate(c.kind, c.value);
    w.Steps(1);  // gates set themselves up on their first frame

    gate.OnTriggerEnter(w.Detector(g));
    EXPECT_EQ(g.GetCount(), c.expectedMembers);
    EXPECT_EQ(w.counter->targetPeopleCount, c.expectedTarget);
    EXPECT_EQ(gate.text->text, c.popup);
    EXPECT_EQ(gate.valueText->text, c.label);
    EXPECT_EQ(gate.BlipCount(), 1);
    // Added people come from the pool in order and follow the group's members.
    EXPECT_EQ(w.pool->GetLastActivated(), std::max(c.groupSize, c.expectedMembers) - 1);

    // The same detector staying inside does nothing more; leaving ahead and meeting the gate again
    // further along the rope (the rope runs through it twice) counts again.
    gate.OnTriggerEnter(w.Detector(g));
    EXPECT_EQ(gate.BlipCount(), 1);
    gate.OnTriggerExit(w.Detector(g));
    g.detector->Reset(g.detector->GetNextIndex() + 10);
    gate.OnTriggerEnter(w.Detector(g));
    EXPECT_EQ(gate.BlipCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupGate,
    ::testing::Values(GroupEffectCase{"AdderTenOnThree", GateKind::Adder, 10, 3, 13, 13, "+10", "+10"},
                      GroupEffectCase{"MultiplierThreeOnFour", GateKind::Multiplier, 3, 4, 12, 12, "+8",
                                      "X3"},
                      GroupEffectCase{"DividerThreeOnTen", GateKind::Divider, 3, 10, 3, 10, "", "/3"},
                      GroupEffectCase{"DividerThreeOnTwo", GateKind::Divider, 3, 2, 0, 2, "", "/3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Gates, AddedPeopleAppearStepwiseBehindTheMarkerAndPopInOneAfterAnother) {
    CrowdWorld w(crowd_test::StraightPath(100, 0.5f));
    GroupManager& g = w.GroupOf(1);
    w.Steps(7);
    const int markerAt = g.spawnPoint->GetCurrentIndex();
    ASSERT_GT(markerAt, 12);
    std::vector<Person*> added;
    Adder::AddPeople(6, added);
    g.AddNewPeople(added);
    // Each one takes the marker's point, then the marker steps five points back,
    // and stops at the start of the path.
    int expected = markerAt;
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(added[i]->pPFollower->nextIndex, expected) << i;
        EXPECT_EQ(added[i]->transform->GetPosition(), w.path[static_cast<size_t>(expected)]) << i;
        expected = expected < 6 ? 0 : expected - 5;
        // Invisible until its pop-in starts.
        EXPECT_EQ(added[i]->meshTransform->GetLocalScale(), engine::Vector3(0, 0, 0));
    }
    EXPECT_EQ(added.back()->pPFollower->nextIndex, 0);
    // Delays grow person by person: the first pops before the last.
    w.h.Seconds(0.05, 0.005);
    EXPECT_GT(added.front()->meshTransform->GetLocalScale().x, 0.0f);
    EXPECT_EQ(added.back()->meshTransform->GetLocalScale().x, 0.0f);
    w.h.Seconds(0.6);
    for (Person* p : added)
        EXPECT_NEAR(p->meshTransform->GetLocalScale().x, 1.0f, 1e-4f);
}

// Taking members from a group's front puts its detector back on the new front member, behind
// the gate: coming through again on the same stretch of rope must not change the group again.
TEST(Gates, AGroupSlidingThroughChangesOnceThoughItsDetectorIsPutBack) {
    struct Case {
        const char* name;
        GateKind first;
        int firstValue;
        GateKind second;
        int secondValue;
        int expected;
    };
    const Case cases[] = {
        {"a divider divides once", GateKind::Adder, 9, GateKind::Divider, 3, 3},
        {"the adder behind is not met again", GateKind::Adder, 9, GateKind::Divider, 2, 5},
        {"the multiplier behind is not met again", GateKind::Multiplier, 6, GateKind::Divider, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrowdWorld w(crowd_test::StraightPath(160, 0.5f));
        // Gates straddle the rope 8 and 14 units along it; a group of ten is longer than that.
        MakeGate(c.first, c.firstValue, {0, 0, 8});
        MakeGate(c.second, c.secondValue, {0, 0, 14});
        GroupManager& g = w.GroupOf(1);
        ASSERT_TRUE(w.h.Until([&] { return g.IsDone(); }, 3000, 0.02));
        EXPECT_EQ(w.Landed(), c.expected);
    }
}

TEST(Gates, MultiplierThenDividerOnOnePersonGivesOneAgain) {
    CrowdWorld w;
    GroupManager& g = w.GroupOf(1);
    Effector& times = MakeGate(GateKind::Multiplier, 3);
    Effector& divide = MakeGate(GateKind::Divider, 3);
    w.Steps(1);
    times.OnTriggerEnter(w.Detector(g));
    EXPECT_EQ(g.GetCount(), 3);
    EXPECT_EQ(g.myColor, ColorTypes::Green);
    divide.OnTriggerEnter(w.Detector(g));
    EXPECT_EQ(g.GetCount(), 1);
    // The divider takes from the front: the one left is the last one added.
    EXPECT_EQ(g.peopleInGroup[0], w.pool->GetPerson(2));
    EXPECT_EQ(w.counter->targetPeopleCount, 3);
    EXPECT_TRUE(w.pool->GetPerson(0)->controller->isDead);
}

TEST(Gates, MultiplierUnderTheLargerPoolSwitchShowsItsRaisedValue) {
    CrowdWorld w(crowd_test::StraightPath(100), /*tiktok=*/true);
    GroupManager& g = w.GroupOf(4);
    Effector& gate = MakeGate(GateKind::Multiplier, 3);
    w.Steps(1);
    gate.OnTriggerEnter(w.Detector(g));
    EXPECT_EQ(gate.valueText->text, "X5");
    EXPECT_EQ(g.GetCount(), 20);
}

TEST(Gates, SubtractorRemovesItsValueInPeopleThenVanishes) {
    CrowdWorld w;
    GroupManager& g = w.GroupOf(5);
    auto& gate = static_cast<Subtractor&>(MakeGate(GateKind::Subtractor, 2));
    w.Steps(1);
    EXPECT_EQ(gate.valueText->text, "-2");
    std::vector<Person*> members = g.peopleInGroup;
    for (Person* p : members)
        gate.OnTriggerEnter(*p->pPFollower->collider);
    EXPECT_EQ(g.GetCount(), 3);
    EXPECT_EQ(w.counter->targetPeopleCount, 3);
    EXPECT_FALSE(gate.interactive);
    EXPECT_FALSE(gate.currentMesh->gameObject().ActiveSelf());
    EXPECT_EQ(gate.valueText->text, "-1");
    // The removed stay where they were, full size, without a collider, dead.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(members[i]->pPFollower->collider->IsEnabled());
        EXPECT_EQ(members[i]->meshTransform->GetLocalScale(), engine::Vector3(1, 1, 1));
        EXPECT_TRUE(members[i]->controller->isDead);
    }
    EXPECT_FALSE(members[2]->controller->isDead);
}

TEST(Gates, SubtractorSparesAPersonAlreadyJumpingToTheLandingArea) {
    CrowdWorld w(crowd_test::StraightPath(20, 0.5f));
    GroupManager& g = w.GroupOf(3);
    auto& gate = static_cast<Subtractor&>(MakeGate(GateKind::Subtractor, 2));
    Person* first = g.peopleInGroup.front();
    // Off the rope and counted as landed, still in its group until the jump ends.
    ASSERT_TRUE(w.h.Until([&] { return !first->pPFollower->onRope; }, 2000, 0.02));
    ASSERT_TRUE(g.IsMember(first));
    gate.OnTriggerEnter(*first->pPFollower->collider);
    EXPECT_TRUE(g.IsMember(first));
    EXPECT_FALSE(first->controller->isDead);
    EXPECT_EQ(gate.valueText->text, "-2");
}

TEST(Gates, DividerDividesOnlyThoseStillOnTheRope) {
    CrowdWorld w(crowd_test::StraightPath(20, 0.5f));
    GroupManager& g = w.GroupOf(1);
    Effector& gate = MakeGate(GateKind::Divider, 3);
    Person* first = g.peopleInGroup.front();
    // Three more start behind the first, which reaches the end well ahead of them.
    w.Steps(4);
    for (int i = 0; i < 3; ++i)
        g.AddPersonOnTop(w.pool->ActivateNextPerson());
    ASSERT_TRUE(w.h.Until([&] { return !first->pPFollower->onRope; }, 2000, 0.02));
    ASSERT_TRUE(g.IsMember(first));
    ASSERT_EQ(g.OnRopeCount(), 3);
    gate.OnTriggerEnter(w.Detector(g));
    // Three on the rope become one; the one in the jump keeps its landing slot.
    EXPECT_FALSE(first->controller->isDead);
    EXPECT_EQ(g.OnRopeCount(), 1);
    EXPECT_EQ(g.GetCount(), 2);
    int dead = 0;
    for (int i = 0; i < 4; ++i)
        dead += w.pool->GetPerson(i)->controller->isDead ? 1 : 0;
    EXPECT_EQ(dead, 2);
    // Everyone is still accounted for: the group reports once the rest land.
    ASSERT_TRUE(w.h.Until([&] { return g.IsDone(); }, 2000, 0.02));
    EXPECT_EQ(w.Landed(), 2);
}

TEST(Gates, AddingPastThePoolStopsAtThePoolUnlessTheHeadCountRunsOn) {
    for (bool infinite : {false, true}) {
        SCOPED_TRACE(infinite ? "head count beyond the pool" : "plain pool");
        CrowdWorld w;
        GameConfig::INFINITEPEOPLEWITHOUTFOG = infinite;
        GroupManager& g = w.GroupOf(100);
        Effector& gate = MakeGate(GateKind::Multiplier, 3);
        w.Steps(1);
        gate.OnTriggerEnter(w.Detector(g));
        EXPECT_EQ(g.GetCount(), 200);
        EXPECT_EQ(gate.text->text, "+200");
        EXPECT_EQ(w.pool->ActivateNextPerson(), nullptr);
        EXPECT_EQ(w.counter->targetPeopleCount, infinite ? 300 : 200);
        EXPECT_EQ(w.counter->currentPeopleCount, 200);
        EXPECT_EQ(w.counter->IsCurrentAndTargetDifferent(), infinite);
    }
}

TEST(Gates, AdderMeetingAnEmptyGroupAddsNobodyButStillBlips) {
    CrowdWorld w;
    GroupManager& g = w.GroupOf(2);
    g.SubractPeople(7);
    EXPECT_EQ(g.GetCount(), 0);
    EXPECT_FALSE(g.detector->gameObject().ActiveSelf());
    Effector& gate = MakeGate(GateKind::Adder, 10);
    w.Steps(1);
    gate.OnTriggerEnter(w.Detector(g));
    EXPECT_EQ(g.GetCount(), 0);
    EXPECT_EQ(gate.BlipCount(), 1);
    EXPECT_EQ(w.pool->GetLastActivated(), 1);
}

}  // namespace

namespace {

TEST(Gates, PickupJoinsTheFirstGroupTouchingItOnce) {
    CrowdWorld w;
    GroupManager& first = w.GroupOf(2);
    GroupManager& second = w.GroupOf(1);
    engine::GameObject& go = engine::Instantiate(templates::SinglePersonPickup(), nullptr);
    go.transform().SetPosition({0, -100, 0});
    auto* pickup = go.GetComponent<SinglePersonAdder>();
    w.Steps(1);
    pickup->OnTriggerEnter(*first.peopleInGroup[1]->pPFollower->collider);
    pickup->OnTriggerEnter(*second.peopleInGroup[0]->pPFollower->collider);
    EXPECT_EQ(first.GetCount(), 3);
    EXPECT_EQ(second.GetCount(), 1);
    EXPECT_EQ(w.counter->targetPeopleCount, 4);
    EXPECT_FALSE(pickup->interactive);
    EXPECT_FALSE(pickup->mesh->ActiveSelf());
}

TEST(Gates, RopeContactSwitchesBetweenTheInactiveAndTheNormalLook) {
    CrowdWorld w;
    Effector& adder = MakeGate(GateKind::Adder, 5);
    Effector& divider = MakeGate(GateKind::Divider, 2);
    w.Steps(1);
    engine::Renderer* shape = adder.currentMesh->mesh;
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->sharedMaterial(), adder.inactiveColor);
    adder.SetColor(true);
    EXPECT_EQ(shape->sharedMaterial(), adder.normalColor);
    adder.SetColor(false);
    EXPECT_EQ(shape->sharedMaterial(), adder.inactiveColor);
    // A gate without an inactive look keeps its colour whatever the rope does.
    const engine::MaterialPtr before = divider.currentMesh->mesh->sharedMaterial();
    divider.SetColor(false);
    EXPECT_EQ(divider.currentMesh->mesh->sharedMaterial(), before);
}

}  // namespace
