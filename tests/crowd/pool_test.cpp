/*
 * Checks the life of pooled people: Init builds them, ActivateNextPerson hands them out in index
 * order, and Reset parks them again. The tests step frames through the harness, because both the
 * filling and the ready callback are spread over frames. GameConfig is static state, so tests that
 * depend on it reset it before building a pool. The restart test uses a full CrowdWorld instead of
 * a bare pool, so that followers, controllers and a group are at work when the reset comes.
 */
#include <gtest/gtest.h>

#include "crowd/person_controller.h"
#include "crowd/person_mesh_manager.h"
#include "tests/crowd/crowd_fixture.h"

using crowd_test::CrowdWorld;

namespace {

struct PoolCase {
    bool tiktok;
    int size;
};

class PoolStartup : public ::testing::TestWithParam<PoolCase> {};

TEST_P(PoolStartup, FillsParkedRecordsAndCallsBackOnceAFrameLater) {
    const PoolCase c = GetParam();
    testing_support::Harness h;
    GameConfig::ResetDefaults();
    // The flag has to be set before Init, which picks the pool size from it.
    GameConfig::TIKTOKVERSION = c.tiktok;
    engine::GameObject& holder = engine::CreateGameObject("Holder");
    engine::GameObject& poolObject = engine::CreateGameObject("Pool", &holder.transform());
    auto& pool = poolObject.AddComponent<ObjectManager>();
    pool.personPrefab = templates::Person();
    int calls = 0;
    pool.Init([&] { ++calls; });

    // The whole pool is made at once, but the callback waits for the next frame.
    EXPECT_EQ(pool.PoolSize(), c.size);
    EXPECT_EQ(calls, 0);
    h.Frames(1);
    EXPECT_EQ(calls, 1);
    h.Frames(3);
    EXPECT_EQ(calls, 1);

    // The pool object began as a child of the holder; Init leaves it at the root of the scene.
    EXPECT_EQ(poolObject.transform().GetParent(), nullptr);
    EXPECT_EQ(pool.GetMaxNumberOfSpawnablePeople(), c.size);
    for (int i = 0; i < c.size; ++i) {
        Person* p = pool.GetPerson(i);
        ASSERT_NE(p->pPFollower, nullptr);
        ASSERT_NE(p->controller, nullptr);
        ASSERT_NE(p->pMManager, nullptr);
        EXPECT_EQ(p->meshTransform, p->pMManager->meshTransform);
        EXPECT_NE(p->meshTransform, p->transform);
        EXPECT_EQ(p->transform->GetPosition(), engine::Vector3(0, 500, 0));
        EXPECT_EQ(p->transform->GetParent(), &poolObject.transform());
        EXPECT_EQ(p->gameObject->tag, "Person");
        EXPECT_FALSE(p->pPFollower->collider->IsEnabled());
        // Parked people wait switched off until they are handed out.
        EXPECT_FALSE(p->gameObject->ActiveSelf());
    }

    for (int i = 0; i < c.size; ++i) {
        ASSERT_EQ(pool.ActivateNextPerson(), pool.GetPerson(i));
        ASSERT_TRUE(pool.GetPerson(i)->gameObject->ActiveInHierarchy());
    }
    // An exhausted pool gives null and leaves the index on the last person, 199 for a pool of 200.
    EXPECT_EQ(pool.ActivateNextPerson(), nullptr);
    EXPECT_EQ(pool.GetLastActivated(), c.size - 1);
    GameConfig::ResetDefaults();
}

INSTANTIATE_TEST_SUITE_P(Sizes, PoolStartup, ::testing::Values(PoolCase{false, 200}, PoolCase{true, 2000}));

// With batches of 64, Init makes 64 people and two frames bring the count to 192. The third frame
// may add just the remaining 8, not another 64.
TEST(Pool, BatchThatDoesNotDivideThePoolStopsAtItsSize) {
    testing_support::Harness h;
    GameConfig::ResetDefaults();
    auto& pool = engine::CreateGameObject("Pool").AddComponent<ObjectManager>();
    pool.personPrefab = templates::Person();
    pool.frameBatch = 64;
    int calls = 0;
    pool.Init([&] { ++calls; });
    EXPECT_EQ(pool.PoolSize(), 64);
    h.Frames(2);
    EXPECT_EQ(pool.PoolSize(), 192);
    h.Frames(1);
    EXPECT_EQ(pool.PoolSize(), 200);
    // Reaching full size does not fire the callback in the same frame; it comes within the next
    // two.
    EXPECT_EQ(calls, 0);
    h.Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST(Pool, SecondManagerDoesNotTakeOverTheInstance) {
    testing_support::Harness h;
    auto& first = engine::CreateGameObject("A").AddComponent<ObjectManager>();
    engine::CreateGameObject("B").AddComponent<ObjectManager>();
    EXPECT_EQ(ObjectManager::Instance.Get(), &first);
}

// A restart while people are on the rope and landing: everyone goes back to
// the parking spot, and nothing of the old level reports into the new one.
TEST(Pool, RestartMidLandingParksEveryoneAndReportsNothing) {
    CrowdWorld w(crowd_test::StraightPath(10));
    int reports = 0;
    GroupManager& g = w.GroupOf(4, [&] { ++reports; });
    // Run until the front person has left the rope and is moving to its slot.
    ASSERT_TRUE(w.h.Until([&] { return !g.peopleInGroup.front()->pPFollower->onRope; }, 600, 0.02));
    Person* dropping = g.peopleInGroup.front();
    // Killing the person between rope and slot gives Reset the hardest state to undo: dead,
    // detached and still moving.
    dropping->controller->Dead();
    w.pool->Reset();
    engine::Destroy(g.gameObject());
    // Thirty further steps give leftover movement or callbacks time to show up; checking straight
    // after Reset would miss them.
    w.Steps(30);

    EXPECT_EQ(reports, 0);
    EXPECT_FALSE(dropping->pPFollower->hasLanded);
    for (int i = 0; i < w.pool->PoolSize(); ++i) {
        Person* p = w.pool->GetPerson(i);
        EXPECT_EQ(p->transform->GetPosition(), engine::Vector3(0, 500, 0)) << i;
        EXPECT_EQ(p->transform->GetRotation(), engine::Quaternion(1, 0, 0, 0)) << i;
        EXPECT_FALSE(p->gameObject->ActiveSelf()) << i;
        EXPECT_EQ(p->transform->GetParent(), &w.pool->transform());
        EXPECT_EQ(p->meshTransform->GetLocalScale(), engine::Vector3(1, 1, 1)) << i;
        EXPECT_FALSE(p->controller->isDead);
        EXPECT_FALSE(p->pPFollower->detached);
        EXPECT_FALSE(p->pPFollower->collider->IsEnabled());
    }
    // An index of -1 means nobody is handed out, so the next activation starts again at person 0
    // and leaves person 1 parked.
    EXPECT_EQ(w.pool->GetLastActivated(), -1);
    EXPECT_EQ(w.pool->ActivateNextPerson(), w.pool->GetPerson(0));
    EXPECT_TRUE(w.pool->GetPerson(0)->gameObject->ActiveSelf());
    EXPECT_FALSE(w.pool->GetPerson(1)->gameObject->ActiveSelf());
}

}  // namespace
