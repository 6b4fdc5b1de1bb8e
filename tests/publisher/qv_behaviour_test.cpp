/*
 * Checks the behaviour base class in a world that a harness moves forward in time: delayed
 * callbacks, the hook on destruction, the shared singleton slot, screen scale, logging by build
 * type, and the child and transform helpers. A test either steps the harness and then reads
 * counters or a log, or calls a helper and reads the result at once. Device settings and the time
 * scale are static state, so the tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "publisher/data_manager.h"
#include "publisher/device_info.h"
#include "publisher/qv_behaviour.h"
#include "tests/support/harness.h"

namespace {

class Probe : public QVBehaviour {
public:
    // Points at an integer of the test, which must outlive the world because the hook can run
    // during its teardown; null means no counting.
    int* counter = nullptr;
    void OnDestroyNotQuitting() override {
        if (counter) ++*counter;
    }
};

TEST(QVBehaviour, CallbacksWaitOnTheChosenClock) {
    testing_support::Harness h;
    auto& probe = h.world.CreateGameObject("Probe").AddComponent<Probe>();
    int scaled = 0, real = 0, repeats = 0;
    probe.InvokeCallback(
        2, [&] { ++scaled; }, false);
    probe.InvokeCallback(
        2, [&] { ++real; }, true);
    auto handle = probe.InvokeCallbackRepeating(
        1, 0.5f, [&] { ++repeats; }, true);
    // At scale 0 the scaled clock stands still, so only callbacks started with true as their last
    // argument can come due.
    engine::Time::SetTimeScale(0);
    h.Seconds(2.1);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(repeats, 3);  // at 1, 1.5 and 2 s
    probe.StopCoroutine(handle);
    engine::Time::SetTimeScale(1);
    // None of the scaled two-second wait was used up at scale 0, so it needs the full time again.
    // The repeat would also have fired here had it not been stopped.
    h.Seconds(2.1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(repeats, 3);
}

TEST(QVBehaviour, DestructionHookKnowsAboutQuitting) {
    int hooks = 0;
    {
        testing_support::Harness h;
        auto& a = h.world.CreateGameObject("A").AddComponent<Probe>();
        auto& b = h.world.CreateGameObject("B").AddComponent<Probe>();
        a.counter = b.counter = &hooks;
        engine::Destroy(&a.gameObject());
        h.Frames(1);
        EXPECT_EQ(hooks, 1);
        h.world.Quit();
    }  // b goes with the world after the quit
    EXPECT_EQ(hooks, 1);
}

TEST(QVBehaviour, LaterTemplateSingletonReplacesTheFirst) {
    testing_support::Harness h;
    auto& first = h.world.CreateGameObject("Save1").AddComponent<DataManager>();
    EXPECT_EQ(QVBehaviour::DATAMANAGER.Get(), &first);
    auto& second = h.world.CreateGameObject("Save2").AddComponent<DataManager>();
    EXPECT_EQ(QVBehaviour::DATAMANAGER.Get(), &second);
    // The replaced instance reads the shared slot too, so it sees the second one and not itself.
    EXPECT_EQ(first.dataManager(), &second);
}

TEST(QVBehaviour, ScreenScaleAgainstTheReferenceScreen) {
    DeviceInfo::Reset();
    DeviceInfo::Current().screenWidth = 1080;
    DeviceInfo::Current().screenHeight = 2340;
    EXPECT_FLOAT_EQ(QVBehaviour::ScreenScaleW(), 1080.0f / 1248);
    EXPECT_FLOAT_EQ(QVBehaviour::ScreenScaleH(), 2340.0f / 2688);
    DeviceInfo::Reset();
}

TEST(QVBehaviour, DebugLogsOnlyInTestBuilds) {
    testing_support::Harness h;
    for (bool testBuild : {false, true}) {
        DeviceInfo::Current().testBuild = testBuild;
        QVBehaviour::DebugLog(testBuild ? "seen" : "hidden");
        QVBehaviour::DebugLogWarning(testBuild ? "seen warning" : "hidden warning");
    }
    EXPECT_TRUE(h.log.Contains("seen"));
    EXPECT_TRUE(h.log.Contains("seen warning"));
    EXPECT_FALSE(h.log.Contains("hidden"));
    EXPECT_FALSE(h.log.Contains("hidden warning"));
    DeviceInfo::Reset();
}

TEST(QVExtensions, ChildrenAndTransformResets) {
    testing_support::Harness h;
    engine::GameObject& parent = h.world.CreateGameObject("Parent");
    parent.transform().SetPosition({3, 4, 5});
    parent.transform().SetLocalScale({2, 2, 2});

    Probe& probe = QvGameObjectExtensions::AddGameObject<Probe>(parent);
    EXPECT_EQ(probe.gameObject().name, "Probe");
    EXPECT_EQ(probe.transform().GetParent(), &parent.transform());
    // World placement kept: the child still sits at the origin.
    EXPECT_NEAR(glm::length(probe.transform().GetPosition()), 0, 1e-5);

    engine::Transform& t = probe.transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 90, 0});
    QVTransformExtensions::ResetLocalTransform(t);
    // A local position of zero puts the child exactly on its parent, at (3, 4, 5).
    EXPECT_NEAR(glm::length(t.GetPosition() - engine::Vector3(3, 4, 5)), 0, 1e-5);
    QVTransformExtensions::ResetWorldTransform(t);
    EXPECT_NEAR(glm::length(t.GetPosition()), 0, 1e-5);
    // The local scale ends at 1, not at the 0.5 that would cancel the parent's 2.
    EXPECT_NEAR(glm::length(t.GetLocalScale() - engine::Vector3(1, 1, 1)), 0, 1e-6);

    EXPECT_EQ(QvGameObjectExtensions::AddGameObject<Probe>(parent, "Named").gameObject().name, "Named");
}

}  // namespace
