// The tutorial's hand hints, and the small components level scenes carry:
// the restart button's target and the contact relays.
#include <gtest/gtest.h>

#include <optional>

#include "crowd/people_on_platform_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/storage/player_prefs.h"
#include "frame/contact_events.h"
#include "frame/my_scene_manager.h"
#include "frame/restart_caller.h"
#include "frame/tutorial_manager.h"
#include "publisher/qv_manager.h"
#include "rope/collectable.h"
#include "rope/collision_checker.h"
#include "rope/collision_detector.h"
#include "rope/on_off_peg_manager.h"
#include "rope/player_manager.h"
#include "tests/frame/frame_fixture.h"
#include "tests/support/harness.h"

using testing_support::GameLaunch;

namespace {

class Tutorial : public ::testing::Test {
protected:
    // Both hints start hidden, so one that shows later was switched on by the TutorialManager and
    // not by the setup.
    Tutorial() {
        first = &engine::CreateGameObject("DrawHint");
        second = &engine::CreateGameObject("SlideHint");
        first->SetActive(false);
        second->SetActive(false);
    }
    // A level's rope controller and ledge, without their working parts: the hints only read them.
    void Course(bool withController = true, bool withLedge = true) {
        // Only the part asked for is created and only its pointer is assigned; the other pointer
        // keeps whatever it held. A test that calls this more than once must therefore clear the
        // pointers itself.
        if (withController) pm = &engine::CreateGameObject("PlayerManager").AddComponent<PlayerManager>();
        if (withLedge) ledge = &engine::CreateGameObject("Ledge").AddComponent<PeopleOnPlatformManager>();
    }
    TutorialManager& Hints(bool withSecond = true, bool onOffPeg = false) {
        engine::BuildScope scene;
        auto& t = engine::CreateGameObject("Tutorial").AddComponent<TutorialManager>();
        t.firstAnimation = first;
        if (withSecond) t.secondAnimation = second;
        t.onOffPegLevel = onOffPeg;
        return t;
    }
    // The pair is in the order draw hint, second hint, so {true, false} means that only the draw
    // hint is on screen.
    std::pair<bool, bool> Shown() const { return {first->ActiveSelf(), second->ActiveSelf()}; }

    testing_support::Harness h;
    engine::GameObject* first = nullptr;
    engine::GameObject* second = nullptr;
    PlayerManager* pm = nullptr;
    PeopleOnPlatformManager* ledge = nullptr;
};

TEST_F(Tutorial, DrawHintThenSecondHintWhilePeopleWaitThenNothingForGood) {
    for (bool withSecond : {true, false}) {
        SCOPED_TRACE(withSecond ? "with a second hint" : "without one");
        Course();
        ledge->peopleLeft = 3;
        TutorialManager& t = Hints(withSecond);
        h.Frames(1);
        EXPECT_EQ(Shown(), std::make_pair(true, false));
        // A finished rope ends the draw hint. The second hint takes its place only if one was set;
        // without it nothing is shown, although three people still wait.
        pm->ropeDone = true;
        h.Frames(1);
        EXPECT_EQ(Shown(), std::make_pair(false, withSecond));
        ledge->peopleLeft = 0;
        h.Frames(1);
        EXPECT_EQ(Shown(), std::make_pair(false, false));
        EXPECT_TRUE(t.AllDone());
        ledge->peopleLeft = 2;  // more people later (a boost) bring no hint back
        // With the rope undone and people waiting again, the scene looks as it did at the start of
        // the round. The hints must stay off all the same, because the manager remembers that it
        // is done.
        pm->ropeDone = false;
        h.Frames(1);
        EXPECT_EQ(Shown(), std::make_pair(false, false));
        // Both rounds run in one world, so this round's objects must go before Course() builds the
        // next set; otherwise the new hints could find the old controller or ledge. The frame
        // after it lets the destruction take effect.
        for (auto* go : {&t.gameObject(), &pm->gameObject(), &ledge->gameObject()})
            engine::Destroy(*go);
        h.Frames(1);
    }
}

TEST_F(Tutorial, AnOnOffPegShownHidesTheHintsUntilItIsHiddenAgain) {
    Course();
    ledge->peopleLeft = 3;
    auto& peg = engine::CreateGameObject("OnOffPeg").AddComponent<OnOffPegManager>();
    auto& active = engine::CreateGameObject("ActivePeg");
    peg.activePeg = &active;
    active.SetActive(false);
    Hints(true, true);
    h.Frames(1);
    EXPECT_EQ(Shown(), std::make_pair(true, false));
    active.SetActive(true);
    h.Frames(1);
    EXPECT_EQ(Shown(), std::make_pair(false, false));
    // The rope is finished while the peg is shown. The hints stay hidden, but the progress must
    // not be lost: once the peg is hidden the second hint appears, not the draw hint again.
    pm->ropeDone = true;
    h.Frames(1);
    EXPECT_EQ(Shown(), std::make_pair(false, false));
    active.SetActive(false);
    h.Frames(1);
    EXPECT_EQ(Shown(), std::make_pair(false, true));
}

TEST_F(Tutorial, ALevelWithoutItsRopeControllerOrLedgeShowsNoHintAndSaysSoOnce) {
    for (bool controller : {false, true}) {
        SCOPED_TRACE(controller ? "no ledge" : "no rope controller");
        h.log.Clear();
        // The two arguments are opposites, so each round lacks exactly one part: first the rope
        // controller, with the ledge present, then the ledge, with the controller present.
        Course(controller, !controller);
        // The draw hint is switched on by hand here, so finding it hidden afterwards proves that
        // the manager turned it off and did not merely leave it alone.
        first->SetActive(true);
        TutorialManager& t = Hints();
        h.Frames(5);
        EXPECT_EQ(Shown(), std::make_pair(false, false));
        EXPECT_TRUE(t.AllDone());
        // Five frames have run and the log was cleared at the start of the round, so a message
        // repeated on each frame would count 5 here.
        EXPECT_EQ(h.log.Count("no hints are shown"), 1);
        for (engine::GameObject* go :
             {&t.gameObject(), pm ? &pm->gameObject() : nullptr, ledge ? &ledge->gameObject() : nullptr})
            if (go) engine::Destroy(*go);
        // Course() assigns only the pointer of the part it creates. Left as it was, the ledge of
        // the first round would be destroyed a second time at the end of the next.
        pm = nullptr;
        ledge = nullptr;
        h.Frames(1);
    }
}

class RestartButton : public ::testing::Test {
protected:
    void SetUp() override {
        GameLaunch::ResetRun();
        // With valuesSet at 1 the launch keeps the stored level instead of writing the first-run
        // defaults. Level 2 is used because level 1 waits for a press before it starts.
        engine::PlayerPrefs::SetInt("valuesSet", 1);
        engine::PlayerPrefs::SetInt("level", 2);
    }
    static void Levels(engine::World& w) {
        for (const char* name : {"2", "3"}) {
            GameLaunch::RegisterLevel(w, name, std::string(R"({"name": ")") + name + R"("})",
                                      [](engine::Scene& s) {
                                          // The outcome is created before the button, so a scene
                                          // in which Button() finds something has its TestOutcome
                                          // too. The wait in the restart test relies on this when
                                          // it reads starts without a null check.
                                          s.CreateObject("Outcome").AddComponent<TestOutcome>();
                                          s.CreateObject("RestartButton").AddComponent<restartCaller>();
                                      });
        }
    }
    static restartCaller* Button() { return engine::FindObjectOfType<restartCaller>(); }
    static int Games() { return engine::PlayerPrefs::GetInt(QVManager::PLAYER_GAME_COUNT); }
};

TEST_F(RestartButton, ARestartMidLevelClosesTheOpenGameSoThatTheNextStartCounts) {
    GameLaunch launch(Levels);
    ASSERT_TRUE(launch.UntilPlaying());
    ASSERT_TRUE(QVManager::instance->HasGameStarted());
    // Taken while the first game is still open. If the restart did not close that game, the next
    // start would not be counted and the number would stay the same.
    const int before = Games();
    Button()->restartCall();
    ASSERT_TRUE(
        launch.h.Until([] { return Button() && engine::FindObjectOfType<TestOutcome>()->starts > 0; }));
    EXPECT_TRUE(QVManager::instance->HasGameStarted());
    EXPECT_EQ(Games(), before + 1) << "the restarted level is a game of its own";
}

TEST_F(RestartButton, HidesOnceTheLevelHasAnOutcomeAndShowsInTheNext) {
    GameLaunch launch(Levels);
    ASSERT_TRUE(launch.UntilPlaying());
    // The pointer is fetched while the button is still visible and kept, because the search in
    // Button() does not ask for hidden objects.
    restartCaller* button = Button();
    ASSERT_NE(button, nullptr);
    engine::FindObjectOfType<TestOutcome>()->Win(1);
    launch.h.Frames(2);
    EXPECT_FALSE(button->gameObject().ActiveSelf());
    launch.Levels().NextScene();
    ASSERT_TRUE(launch.h.Until([] { return Button() != nullptr; }));
    EXPECT_TRUE(Button()->gameObject().ActiveSelf());
}

class Relays : public ::testing::Test {
protected:
    // Physics is added in the constructor, so it is there before a test creates its first
    // collider.
    Relays() { h.world.AddSystem<engine::PhysicsWorld>(); }
    engine::GameObject& Mover(const char* tag, engine::Vector3 at) {
        auto& go = engine::CreateGameObject(tag);
        go.tag = tag;
        go.transform().SetPosition(at);
        go.AddComponent<engine::SphereCollider>().radius = 0.3f;
        auto& rb = go.AddComponent<engine::Rigidbody>();
        // A kinematic body is moved neither by gravity nor by contacts, so a mover stays where the
        // test puts it.
        rb.isKinematic = true;
        return go;
    }
    testing_support::Harness h;
};

TEST_F(Relays, ATriggerFiresOnlyForItsTagAndTheExitRelayForAnyone) {
    auto& zone = engine::CreateGameObject("Zone");
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size = {2, 2, 2};
    auto& enter = zone.AddComponent<TriggerScript>();
    auto& exit = zone.AddComponent<onTriggerExitScript>();
    int entered = 0, exited = 0;
    enter.onStep.Add([&] { ++entered; });
    exit.onExit.Add([&] { ++exited; });
    for (const char* tag : {"Person", "Player"}) {
        // The zone reaches to x = 1 and the mover has a radius of 0.3, so at x = 5 it is well
        // outside. Each mover goes in once and comes out once.
        engine::GameObject& m = Mover(tag, {5, 0, 0});
        h.Frames(2);
        m.GetComponent<engine::Rigidbody>()->MovePosition({0, 0, 0});
        h.Frames(3);
        m.GetComponent<engine::Rigidbody>()->MovePosition({5, 0, 0});
        h.Frames(3);
    }
    EXPECT_EQ(entered, 1) << "only the rope end (\"Player\") by default";
    EXPECT_EQ(exited, 2);
}

TEST_F(Relays, TheCollisionRelayFiresForTheRopeEndAndADestroyScriptWaitsItsGameTime) {
    auto& wall = engine::CreateGameObject("Wall");
    wall.AddComponent<engine::BoxCollider>().size = {2, 2, 2};
    int hits = 0;
    wall.AddComponent<ColliderEnterScript>().onStep.Add([&] { ++hits; });
    for (const char* tag : {"Person", "Player"}) {
        engine::GameObject& m = Mover(tag, {5, 0, 0});
        auto* body = m.GetComponent<engine::Rigidbody>();
        body->isKinematic = false;  // a solid pair reports with a moving body in it
        // Now that the body is no longer kinematic, gravity would pull it down and away from the
        // height of the wall.
        body->useGravity = false;
        h.Frames(2);
        // The wall's face is at x = 1 and the sphere reaches to 1.2 - 0.3 = 0.9, so they overlap
        // by 0.1 and a contact starts.
        body->SetPosition({1.2f, 0, 0});
        h.Frames(3);
        body->SetPosition({5, 0, 0});
        h.Frames(3);
        // Both movers rest at the same spot and are solid here, so the first has to be gone before
        // the second is created there, or they would push each other.
        engine::Destroy(m);
        h.Frames(1);
    }
    EXPECT_EQ(hits, 1) << "only the rope end (\"Player\") starting to touch";

    engine::Time::SetTimeScale(0.5f);
    auto& debris = engine::CreateGameObject("Debris");
    debris.AddComponent<DestroyScript>().Destroy(0.5f);
    h.Seconds(0.8);  // 0.4 s of game time
    EXPECT_NE(engine::GameObject::Find("Debris"), nullptr);
    // That makes 1.2 s of real time, which at half speed is 0.6 s of game time and past the 0.5 s
    // wait.
    h.Seconds(0.4);
    EXPECT_EQ(engine::GameObject::Find("Debris"), nullptr);
    engine::Time::SetTimeScale(1);
}

TEST_F(Relays, APickupsRelayCollectsForItsTagOnlyAndAProbeKeepsTheLatestEntry) {
    // The return type is written out because a lambda without it would deduce a plain GameObject
    // and try to return a copy.
    auto trigger = [](const char* name, engine::Vector3 at) -> engine::GameObject& {
        auto& go = engine::CreateGameObject(name);
        go.transform().SetPosition(at);
        auto& c = go.AddComponent<engine::SphereCollider>();
        c.isTrigger = true;
        c.radius = 0.5f;
        return go;
    };
    engine::GameObject& gem = trigger("Gem", {0, 0, 0});
    auto& pickup = gem.AddComponent<Collectable>();
    gem.AddComponent<CollisionDetector>();
    trigger("Lonely", {0, 3, 0}).AddComponent<CollisionDetector>();  // a relay with nobody to tell
    // The three triggers are 3 apart in height, while a trigger and a mover touch only within 0.5
    // + 0.3 = 0.8, so a mover sent to one centre does not touch the others there.
    engine::GameObject& probe = trigger("Probe", {0, -3, 0});
    auto& checker = probe.AddComponent<CollisionChecker>();
    h.Frames(2);
    EXPECT_EQ(checker.LastCollider(), nullptr);

    // Takes a mover to a point and back out to x = 5, so that each pass is a new entry. The frames
    // after each move give physics time to report it.
    auto pass = [&](engine::GameObject& m, engine::Vector3 through) {
        m.GetComponent<engine::Rigidbody>()->MovePosition(through);
        h.Frames(3);
        m.GetComponent<engine::Rigidbody>()->MovePosition({5, 0, 0});
        h.Frames(3);
    };
    engine::GameObject& enemy = Mover("Enemy", {5, 0, 0});
    engine::GameObject& person = Mover("Person", {5, 0, 0});
    h.Frames(2);
    pass(enemy, {0, 0, 0});
    EXPECT_FALSE(pickup.IsCollected()) << "another tag passes the pickup by";
    // Here the tag fits but the object has no Collectable, so the relay has to cope with finding
    // none.
    pass(person, {0, 3, 0});
    pass(person, {0, 0, 0});
    EXPECT_TRUE(pickup.IsCollected());

    pass(enemy, {0, -3, 0});
    pass(person, {0, -3, 0});
    ASSERT_NE(checker.LastCollider(), nullptr);
    // Both movers have left the probe by now, so the checker keeps its last collider after the
    // exit and a later entry replaces it.
    EXPECT_EQ(&checker.LastCollider()->gameObject(), &person) << "the latest entry wins";
}

}  // namespace
