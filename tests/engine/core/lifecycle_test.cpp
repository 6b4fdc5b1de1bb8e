/*
 * Runs small scripts against a live world and checks the order in which the engine calls back into
 * behaviours. Each Recorder appends its id and the callback's name to one shared list, and the
 * parameterised test compares that whole list with the expected one, so an extra or missing call
 * fails as surely as a swapped one. The remaining tests step the same harness to check when
 * references turn null, when scene loads take effect, what lookups skip and when instantiated
 * objects wake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Shared by all Recorders and outlives a single test, so a test that compares it has to clear it
// first, or entries of an earlier test would lead the list.
std::vector<std::string> calls;

// The id is read when a callback runs, not when the component is added: an Awake that comes before
// the id is set would be logged as "r.Awake". The two hooks let a script act from inside a
// callback.
class Recorder : public Behaviour {
public:
    std::string id = "r";
    std::function<void()> onUpdate;
    std::function<void()> onAwake;
    void Awake() override {
        calls.push_back(id + ".Awake");
        if (onAwake) onAwake();
        // Logged just when a hook is set, so cases without one keep a plain "Awake" entry.
        // Whatever stands between the two entries ran nested inside this Awake.
        if (onAwake) calls.push_back(id + ".Awake done");
    }
    void OnEnable() override { calls.push_back(id + ".OnEnable"); }
    void Start() override { calls.push_back(id + ".Start"); }
    void Update() override {
        // Logged ahead of the hook, so the callbacks that the hook sets off follow this entry in
        // the list.
        calls.push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
    void OnDisable() override { calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(id + ".OnDestroy"); }
};

using Script = std::function<void(testing_support::Harness&)>;

// The name becomes part of the test's name through the generator at the end of the instantiation,
// so it must be unique and hold just letters, digits or underscores.
struct LifecycleCase {
    const char* name;
    Script script;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of a dump
// of its bytes. It has to stay in the namespace of LifecycleCase.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
    *os << c.name;
}

class LifecycleOrder : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleOrder, CallbacksComeInEngineOrder) {
    calls.clear();
    testing_support::Harness h;
    GetParam().script(h);
    // Compared while the harness is still alive, so callbacks caused by its teardown can't get
    // into the list.
    EXPECT_EQ(calls, GetParam().expected);
}

// The scope closes on return. For an object that is active in its hierarchy, Awake and OnEnable
// have therefore run by the time the caller holds the reference; under an inactive parent they are
// still to come.
Recorder& Make(const char* id, Transform* parent = nullptr) {
    BuildScope scope;  // so the id is set before Awake
    auto& go = CreateGameObject(id, parent);
    auto& r = go.AddComponent<Recorder>();
    r.id = id;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Core, LifecycleOrder,
    ::testing::Values(LifecycleCase{"CreatedActive",
                                    [](testing_support::Harness& h) {
                                        Make("a");
                                        // Start comes once, right before the first Update; the
                                        // second frame adds just another Update.
                                        h.Frames(2);
                                    },
                                    {"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Update"}},
                      LifecycleCase{"FieldsSetInsideBuildScopeBeforeAwake",
                                    [](testing_support::Harness& h) {
                                        {
                                            BuildScope scope;
                                            auto& go = CreateGameObject("x");
                                            auto& r = go.AddComponent<Recorder>();
                                            r.id = "set";  // authored value visible to Awake
                                            // Comes first in the expected list, which shows that
                                            // adding the component ran no callback: they wait for
                                            // the scope to close at the brace below.
                                            calls.push_back("built");
                                        }
                                        h.Frames(1);
                                    },
                                    {"built", "set.Awake", "set.OnEnable", "set.Start", "set.Update"}},
                      LifecycleCase{"CreatedInactiveThenActivatedThroughParent",
                                    [](testing_support::Harness& h) {
                                        auto& parent = CreateGameObject("p");
                                        parent.SetActive(false);
                                        // The child is active itself but its parent isn't, so not
                                        // even Awake runs, and the frame that follows logs
                                        // nothing. Activating the parent then wakes and enables it
                                        // at once, while Start waits for the next frame. Switching
                                        // the parent off and on again repeats OnDisable and
                                        // OnEnable but not Awake.
                                        Make("c", &parent.transform());
                                        h.Frames(1);
                                        calls.push_back("activate");
                                        parent.SetActive(true);
                                        h.Frames(1);
                                        parent.SetActive(false);
                                        parent.SetActive(true);
                                    },
                                    {"activate", "c.Awake", "c.OnEnable", "c.Start", "c.Update",
                                     "c.OnDisable", "c.OnEnable"}},
                      LifecycleCase{"DisabledAndReEnabled",
                                    [](testing_support::Harness& h) {
                                        auto& r = Make("d");
                                        h.Frames(1);
                                        r.SetEnabled(false);
                                        h.Frames(1);  // no Update while disabled
                                        // Enabling again brings OnEnable and Update back but no
                                        // second Start, since the first frame has already run it.
                                        r.SetEnabled(true);
                                        h.Frames(1);
                                    },
                                    {"d.Awake", "d.OnEnable", "d.Start", "d.Update", "d.OnDisable",
                                     "d.OnEnable", "d.Update"}},
                      LifecycleCase{
                          "DisabledBeforeFirstFrameStartsWhenEnabled",
                          [](testing_support::Harness& h) {
                              auto& r = Make("s");
                              // Awake and OnEnable have already run inside Make, so this logs
                              // OnDisable. Start is still owed: the frame spent disabled doesn't
                              // use it up, and it comes in the first frame that finds the
                              // behaviour enabled.
                              r.SetEnabled(false);
                              h.Frames(1);
                              r.SetEnabled(true);
                              h.Frames(1);
                          },
                          {"s.Awake", "s.OnEnable", "s.OnDisable", "s.OnEnable", "s.Start", "s.Update"}},
                      LifecycleCase{"DestroyedDuringAnotherUpdate",
                                    [](testing_support::Harness& h) {
                                        auto& a = Make("a");
                                        auto& b = Make("b");
                                        // The hook runs in both frames, and b is gone by the
                                        // second. The Ref then tests false and the destroy is
                                        // skipped, where a plain pointer would dangle.
                                        Ref<Recorder> target(b);
                                        a.onUpdate = [target]() {
                                            if (target) Destroy(&target->gameObject());
                                        };
                                        h.Frames(2);
                                    },
                                    // b still finishes the frame of its destroy, then goes.
                                    {"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                                     "a.Update", "b.Update", "b.OnDisable", "b.OnDestroy", "a.Update"}},
                      LifecycleCase{"SwitchedDuringAnotherUpdateKeepCreationOrder",
                                    [](testing_support::Harness& h) {
                                        auto& p = Make("p");
                                        auto& a = Make("a");
                                        auto& b = Make("b");
                                        auto& c = Make("c");
                                        h.Frames(1);
                                        p.SetEnabled(false);
                                        c.gameObject().SetActive(false);
                                        calls.clear();
                                        // Re-enabled before a: from the next frame on, in its old place.
                                        // Re-activated after a: this very frame. Disabled after a: not.
                                        bool switched = false;
                                        // Captures the script's locals by reference, which holds
                                        // because both frames run before the script returns. In
                                        // the first frame p's turn has passed, b's and c's are
                                        // still ahead: p misses this frame, b drops out and c
                                        // joins in. The second frame runs p, a, c, in creation
                                        // order.
                                        a.onUpdate = [&] {
                                            if (switched) return;
                                            // Set before the switches so that they happen in the
                                            // first frame alone; the second frame then shows the
                                            // settled order.
                                            switched = true;
                                            p.SetEnabled(true);
                                            c.gameObject().SetActive(true);
                                            b.SetEnabled(false);
                                        };
                                        h.Frames(2);
                                    },
                                    {"a.Update", "p.OnEnable", "c.OnEnable", "b.OnDisable", "c.Update",
                                     "p.Update", "a.Update", "c.Update"}},
                      LifecycleCase{"AwakeThatBuildsObjectsWakesEveryComponentOnce",
                                    [](testing_support::Harness& h) {
                                        {
                                            BuildScope scope;
                                            auto& a = CreateGameObject("a").AddComponent<Recorder>();
                                            a.id = "a";
                                            // Has to be set while the scope is open, because a's
                                            // Awake runs as soon as it closes. The Make inside
                                            // opens and closes a scope of its own in the middle of
                                            // that wake-up.
                                            a.onAwake = [] { Make("inner"); };
                                            CreateGameObject("b").AddComponent<Recorder>().id = "b";
                                        }
                                        // Start follows the order in which the behaviours were
                                        // enabled (b, inner, a), whereas Update follows the order
                                        // of creation (a, b, inner).
                                        h.Frames(1);
                                    },
                                    // The inner build wakes what waits after a; a is enabled once its
                                    // own Awake is over, and nothing twice.
                                    {"a.Awake", "b.Awake", "b.OnEnable", "inner.Awake", "inner.OnEnable",
                                     "a.Awake done", "a.OnEnable", "b.Start", "inner.Start", "a.Start",
                                     "a.Update", "b.Update", "inner.Update"}},
                      LifecycleCase{"SwitchedOnAndOffBetweenFramesKeepCreationOrder",
                                    [](testing_support::Harness& h) {
                                        // Elements of a braced list are evaluated from left to
                                        // right, so the objects are sure to be created in the
                                        // order a, b, c, d that the expected updates rely on.
                                        Recorder* r[4] = {&Make("a"), &Make("b"), &Make("c"), &Make("d")};
                                        h.Frames(1);
                                        for (Recorder* x : r)
                                            x->SetEnabled(false);
                                        h.Frames(1);
                                        calls.clear();
                                        // Back on in the reverse order, two off again, one of them on again.
                                        for (int i = 3; i >= 0; --i)
                                            r[i]->SetEnabled(true);
                                        // Index 1 is b and index 2 is c. b ends switched off; c
                                        // goes off and on once more, after all the others, and
                                        // still updates between a and d. The list of updates is
                                        // thus a, c, d, although the enabling ran d, c, b, a.
                                        r[1]->SetEnabled(false);
                                        r[2]->SetEnabled(false);
                                        r[2]->SetEnabled(true);
                                        h.Frames(1);
                                    },
                                    {"d.OnEnable", "c.OnEnable", "b.OnEnable", "a.OnEnable", "b.OnDisable",
                                     "c.OnDisable", "c.OnEnable", "a.Update", "c.Update", "d.Update"}}),
    [](const ::testing::TestParamInfo<LifecycleCase>& info) { return std::string(info.param.name); });

TEST(Ref, NullAfterTheFrameOfItsDestroyAndForChildren) {
    testing_support::Harness h;
    auto& parent = CreateGameObject("parent");
    auto& child = CreateGameObject("child", &parent.transform());
    auto& r = child.AddComponent<Recorder>();
    Ref<GameObject> p(parent);
    // Points at a component on the child, while the destroy names just the parent, so this Ref
    // turns null only if the destruction reaches down the hierarchy.
    Ref<Recorder> c(r);
    Destroy(parent);
    EXPECT_TRUE(p);  // deferred to the end of the frame
    h.Frames(1);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    EXPECT_EQ(p.Get(), nullptr);
}

// Keeps the first instance that wakes. The static outlives scenes and worlds, but as a Ref it
// tests false once its object is destroyed, so the slot is free for an instance from a later
// scene.
class Singleton : public Behaviour {
public:
    static Ref<Singleton> Instance;
    void Awake() override {
        if (!Instance) Instance = this;
    }
};
Ref<Singleton> Singleton::Instance;

TEST(Scenes, SingletonOfUnloadedSceneReadsAbsentAndPersistentSurvives) {
    testing_support::Harness h;
    h.world.RegisterScene("main", 0, [](Scene& s) {
        auto& keep = s.CreateObject("Keep");
        keep.AddComponent<Recorder>().id = "keep";
        DontDestroyOnLoad(keep);
        s.CreateObject("Manager").AddComponent<Singleton>();
    });
    h.world.RegisterScene("level", -1, [](Scene& s) { s.CreateObject("LevelThing"); });
    // Called outside a frame, the load is finished on return: the manager's Awake has already run,
    // and no frame is stepped before the checks.
    SceneManager::LoadScene("main");
    ASSERT_TRUE(Singleton::Instance);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "main");

    SceneManager::LoadScene("level");
    // Nobody reset Instance; it reads as absent because Manager went with its scene. Keep came
    // from the same scene and is still found, thanks to DontDestroyOnLoad.
    EXPECT_FALSE(Singleton::Instance);
    EXPECT_NE(GameObject::Find("Keep"), nullptr);
    EXPECT_EQ(GameObject::Find("Manager"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "level");
}

TEST(Scenes, AdditiveAsyncLoadCompletesInALaterFrameAndSingleLoadInsideAFrameWaitsForItsEnd) {
    testing_support::Harness h;
    h.world.RegisterScene("main", 0, [](Scene& s) { s.CreateObject("Main"); });
    h.world.RegisterScene("7", -1, [](Scene& s) { s.CreateObject("Level7"); });
    SceneManager::LoadScene("main");
    auto op = SceneManager::LoadSceneAsync("7", LoadSceneMode::Additive);
    EXPECT_FALSE(op->isDone);
    h.Frames(1);
    // ASSERT rather than EXPECT here and on the next line, because the checks below dereference
    // op->scene.
    ASSERT_TRUE(op->isDone);
    ASSERT_NE(op->scene, nullptr);
    EXPECT_EQ(op->scene->Name(), "7");
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "main");  // additive keeps the active scene
    // Makes "7" the active scene, so the last check of the test, which expects "main", can pass
    // only if the single load really switched scenes.
    EXPECT_TRUE(SceneManager::SetActiveScene(op->scene));
    EXPECT_NE(GameObject::Find("Main"), nullptr);
    EXPECT_NE(GameObject::Find("Level7"), nullptr);

    // A single load asked for during Update replaces everything at the frame's end.
    auto& driver = CreateGameObject("driver").AddComponent<Recorder>();
    driver.onUpdate = [&driver]() {
        SceneManager::LoadScene("main");
        // Still found right after LoadScene returns: during a frame the load is merely asked for,
        // and the objects stay until every Update has had its turn.
        EXPECT_NE(GameObject::Find("Level7"), nullptr);
        driver.onUpdate = nullptr;
    };
    h.Frames(1);
    EXPECT_EQ(GameObject::Find("Level7"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "main");
}

TEST(Scenes, UnknownSceneLogsAndChangesNothing) {
    testing_support::Harness h;
    SceneManager::LoadScene("missing");
    EXPECT_TRUE(h.log.Contains("Scene 'missing' couldn't be loaded"));
    // "Untitled" is the scene that is active before anything is loaded, so the failed load has
    // neither replaced nor cleared it.
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Untitled");
}

TEST(Find, ByTypeTagAndInChildrenWithOrWithoutInactive) {
    testing_support::Harness h;
    auto& root = CreateGameObject("root");
    auto& hidden = CreateGameObject("hidden", &root.transform());
    hidden.tag = "Peg";
    hidden.AddComponent<Recorder>();
    // From here on the default lookups by type, in children and by tag all skip the object.
    // Passing true to the type lookups includes inactive ones.
    hidden.SetActive(false);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Peg"), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(GameObject::FindWithTag("Peg"), &hidden);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Peg").size(), 1u);
    // The search starts at the object itself, so the result is its own transform and not that of
    // root.
    EXPECT_EQ(hidden.GetComponentInParent<Transform>(), &hidden.transform());
    EXPECT_EQ(root.transform().Find("hidden"), &hidden.transform());
}

TEST(Template, InstantiateBuildsUnderParentAndAwakesAfterFieldsAreSet) {
    testing_support::Harness h;
    calls.clear();
    // The builder sets the id after AddComponent, as plain code outside a scope couldn't do in
    // time. That the list says "body.Awake" and not "r.Awake" shows that Instantiate holds the
    // callbacks back until the builder is done.
    Template person{"Person", [](GameObject& root) {
                        root.tag = "Person";
                        auto& body = CreateGameObject("Body", &root.transform());
                        body.transform().SetLocalPosition({0, 1, 0});
                        body.AddComponent<Recorder>().id = "body";
                    }};
    auto& parent = CreateGameObject("Pool");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& p = Instantiate(person, &parent.transform());
    EXPECT_EQ(p.tag, "Person");
    EXPECT_EQ(calls, (std::vector<std::string>{"body.Awake", "body.OnEnable"}));
    // The pool stands at x = 10 and the body at a local y of 1, with the root between them adding
    // nothing, so the world position is (10, 1, 0).
    Vector3 world = p.transform().Find("Body")->GetPosition();
    EXPECT_FLOAT_EQ(world.x, 10);
    EXPECT_FLOAT_EQ(world.y, 1);
}

}  // namespace
