/*
 * Drives groups of people along a straight path in a CrowdWorld and checks the bookkeeping that
 * ties landings, removals, the detector, the drawing lists and the head count together. Most tests
 * step the world until a callback counter, Landed() or a follower's onRope changes, and then
 * compare the group's counts with the people made. Members leave peopleInGroup as they land or are
 * removed, so a test that needs them afterwards takes its pointers beforehand. Several tests keep
 * stepping after the awaited event, because a late second report would otherwise go unseen.
 */
#include <gtest/gtest.h>

#include "crowd/person_controller.h"
#include "crowd/person_mesh_manager.h"
#include "crowd/subtractor.h"
#include "engine/graphics/renderer.h"
#include "render/instancing_group.h"
#include "render/instancing_manager.h"
#include "tests/crowd/crowd_fixture.h"

using crowd_test::CrowdWorld;

namespace {

TEST(Groups, AllProcessedFiresOnceAfterEveryMemberLandedOrWasRemoved) {
    CrowdWorld w(crowd_test::StraightPath(30, 0.5f));
    int reports = 0;
    GroupManager& g = w.GroupOf(4, [&] { ++reports; });
    // Removed before the first step, so the target head count drops from 4 to 3 at once. The
    // removed person still counts as processed: 3 landed plus 1 removed gives the 4 checked below.
    Subtractor::RemovePerson(g.peopleInGroup[1]->pPFollower);
    EXPECT_EQ(w.counter->targetPeopleCount, 3);
    ASSERT_TRUE(w.h.Until([&] { return reports > 0; }, 2000, 0.02));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(g.processedPeople, 4);
    EXPECT_EQ(w.Landed(), 3);
    EXPECT_TRUE(g.peopleInGroup.empty());
    w.Steps(50);
    EXPECT_EQ(reports, 1);
}

TEST(Groups, LandedPeopleStandOnDistinctSlotsAtTheLandingHeightFacingSideways) {
    CrowdWorld w(crowd_test::StraightPath(20, 0.5f));
    GroupManager& g = w.GroupOf(3);
    // A copy, because the group's own list is emptied as its members land.
    std::vector<Person*> members = g.peopleInGroup;
    ASSERT_TRUE(w.h.Until([&] { return w.Landed() == 3; }, 2000, 0.02));
    const engine::Vector3 land = PathManager::landPosition;
    for (size_t i = 0; i < members.size(); ++i) {
        const engine::Vector3 at = members[i]->transform->GetPosition();
        EXPECT_FLOAT_EQ(at.y, land.y);
        // Compares each pair once: three members give (1,0), (2,0) and (2,1).
        for (size_t j = 0; j < i; ++j)
            EXPECT_GT(glm::length(at - members[j]->transform->GetPosition()), 0.5f);
        EXPECT_NEAR(members[i]->transform->GetEulerAngles().y, 90.0f, 0.5f);
    }
}

// A member removed while it is already moving to its landing slot, and a landing
// reported twice: each person counts once, and the group reports once, last.
TEST(Groups, RemovalAndRepeatedLandingCountEachPersonOnce) {
    CrowdWorld w(crowd_test::StraightPath(12, 0.5f));
    int reports = 0;
    GroupManager& g = w.GroupOf(3, [&] { ++reports; });
    Person* front = g.peopleInGroup.front();
    ASSERT_TRUE(w.h.Until([&] { return !front->pPFollower->onRope; }, 600, 0.02));
    // Off the rope but not yet landed is the short window this test needs; without this check a
    // removal after an ordinary landing could pass unnoticed.
    ASSERT_FALSE(front->pPFollower->hasLanded);
    g.SubtractPerson(front->pPFollower);
    g.PersonReachedEnd(front);  // a landing arriving after the removal
    EXPECT_EQ(g.processedPeople, 1);

    // The removal took the old front off the list, so this is the next member. Its two reports
    // move the count only from 1 to 2, and with one of three people outstanding the group must
    // stay silent.
    Person* second = g.peopleInGroup.front();
    g.PersonReachedEnd(second);
    g.PersonReachedEnd(second);
    EXPECT_EQ(g.processedPeople, 2);
    EXPECT_EQ(reports, 0);

    ASSERT_TRUE(w.h.Until([&] { return reports > 0; }, 2000, 0.02));
    w.Steps(60);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(g.processedPeople, 3);
    EXPECT_EQ(g.totalPeople, 3);
}

// The detector follows the front member; when that member is already past the
// last point, the detector must stay on the path, not read beyond it.
TEST(Groups, DetectorResetNearTheEndStaysOnTheLastPoint) {
    CrowdWorld w(crowd_test::StraightPath(12, 0.5f));
    GroupManager& g = w.GroupOf(3);
    Person* front = g.peopleInGroup.front();
    ASSERT_TRUE(w.h.Until([&] { return !front->pPFollower->onRope; }, 600, 0.02));
    // A 12-point path has indices 0 to 11, so a next index of 12 or more proves the front member
    // has run past the end before the detector is reset to it.
    ASSERT_GE(front->pPFollower->nextIndex, 12);
    g.ResetDetector();
    EXPECT_LE(g.detector->nextIndex, 11);
    EXPECT_EQ(g.detector->transform().GetPosition(), w.path.back());
    // A rear member removed: the detector is reset to the (finished) front again.
    Subtractor::RemovePerson(g.peopleInGroup.back()->pPFollower);
    EXPECT_LE(g.detector->nextIndex, 11);
    w.Steps(20);
    EXPECT_FALSE(g.detector->onRope);
}

TEST(Groups, RemovingTheOnlyMemberReportsAtOnceAndHidesTheDetector) {
    CrowdWorld w;
    int reports = 0;
    GroupManager& g = w.GroupOf(1, [&] { ++reports; });
    // Asks for more people than the group holds. The report must come within the call, as no step
    // follows, and the target count must end at 1 rather than go negative.
    Subtractor::RemoveFromGroup(&g, 7);
    EXPECT_EQ(reports, 1);
    EXPECT_FALSE(g.detector->gameObject().ActiveSelf());
    EXPECT_EQ(w.counter->targetPeopleCount, 1);
}

TEST(Groups, MembersAreDrawnBySwingInstancingUntilTheGroupIsDone) {
    CrowdWorld w(crowd_test::StraightPath(12, 0.5f));
    engine::GameObject& drawing = engine::CreateGameObject("Instancing");
    auto& manager = drawing.AddComponent<InstancingManager>();
    manager.swingPeople = &drawing.AddComponent<InstancingGroup>();
    int reports = 0;
    GroupManager& done = w.GroupOf(2, [&] { ++reports; });
    GroupManager& dropped = w.GroupOf(1);
    ASSERT_EQ(manager.swingPeople->groupsOfPeople.size(), 2u);
    // The member's own renderer is off while instancing draws it, otherwise the person would be
    // drawn twice.
    EXPECT_FALSE(done.peopleInGroup[0]->pMManager->mesh->IsEnabled());

    ASSERT_TRUE(w.h.Until([&] { return reports == 1; }, 2000, 0.02));
    // A destroyed group takes its list off the drawing too, so nothing points at freed memory.
    engine::Destroy(dropped.gameObject());
    w.Steps(1);
    EXPECT_TRUE(manager.swingPeople->groupsOfPeople.empty());
}

TEST(Groups, PoolUsedUpStillRaisesTheHeadCount) {
    CrowdWorld w;
    for (int i = 0; i < 200; ++i)
        w.pool->ActivateNextPerson();
    // All 200 people activated above stay in use while 201 more are added. Taking 5 away must then
    // leave a target of 201 - 5 = 196, with the current count following at once, without a step.
    w.counter->AddPeopleOnRope(201);
    EXPECT_EQ(w.counter->currentPeopleCount, 200);
    w.counter->RemovePeopleFromRope(5);
    EXPECT_EQ(w.counter->targetPeopleCount, 196);
    EXPECT_EQ(w.counter->currentPeopleCount, 196);
}

}  // namespace
