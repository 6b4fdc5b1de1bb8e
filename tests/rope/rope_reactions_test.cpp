// The rope-contact reactions fed contact reports by hand: the gates are the real templates, the
// solver's own collider list says which collider an index is.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "content/templates/crowd_templates.h"
#include "content/templates/prop_templates.h"
#include "crowd/effector.h"
#include "crowd/i_react_to_rope.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/rope/rope_solver.h"
#include "frame/game_config.h"
#include "render/base_react.h"
#include "render/repeating_react.h"
#include "rope/collectable.h"
#include "rope/event_caller.h"
#include "rope/event_react.h"
#include "rope/people_number_display_when_drawing.h"
#include "rope/pseudo_color.h"
#include "rope/react_to_rope_controller.h"
#include "rope/wrap_rope_game_controller.h"
#include "rope/wrappable.h"
#include "tests/support/harness.h"

namespace {

using templates::GateKind;

// Counts how often the rope switches its look.
class LookProbe : public engine::Behaviour, public IReactToRope {
public:
    // One entry per call, in order, so that a needless repeat shows up as well as a wrong look.
    std::vector<bool> calls;
    void SetColor(bool normal) override { calls.push_back(normal); }
};

// A solver whose reports the test writes, the controller on it, the preview bubble and a ledge.
struct Contacts {
    // Declared first, so it is built before the constructor body creates any object and destroyed
    // after the other members.
    testing_support::Harness h;
    engine::RopeSolver* solver = nullptr;
    PeopleNumberDisplayWhenDrawing* preview = nullptr;
    std::map<std::string, int> index;  // collider index by the test's name for the object

    // The defaults come back before the flag is set, so settings changed by an earlier test do not
    // carry over. The flag is in place before the controller is added, and several tests run with
    // both values to cover the plain and the counting handler.
    explicit Contacts(bool counting, int ledge = 3) {
        GameConfig::ResetDefaults();
        GameConfig::SHOWMULTIPLIEDAMOUNT = counting;
        engine::GameObject& solverObject = engine::CreateGameObject("RopeSolver");
        solver = &solverObject.AddComponent<engine::RopeSolver>();
        solver->SetUpdaterEnabled(false);  // only the test's reports
        solverObject.AddComponent<ReactToRopeController>();
        engine::GameObject& bubble = engine::CreateGameObject("PlayerBubble");
        bubble.tag = "PlayerBubble";
        engine::CreateGameObject("Count", &bubble.transform()).AddComponent<engine::TextMesh>();
        preview = &engine::CreateGameObject("Preview").AddComponent<PeopleNumberDisplayWhenDrawing>();
        ledgeCount = ledge;
    }
    // GameConfig is shared static state: without the reset the counting flag would leak into the
    // next test.
    ~Contacts() { GameConfig::ResetDefaults(); }

    // Registers the object's collider with the solver and keeps the index that Add returns, which
    // Report later writes into its contacts. The object must already have its collider, and a
    // reused name would overwrite the older index.
    engine::GameObject& Place(const std::string& name, engine::GameObject& go) {
        engine::RopeColliderShape shape;
        shape.owner = go.GetComponent<engine::Collider>();
        index[name] = solver->BuiltInColliders().Add(shape);
        return go;
    }
    engine::GameObject& Gate(const std::string& name, GateKind kind, int value) {
        return Place(name,
                     engine::Instantiate(templates::Gate(kind, value, effector_shapes::Sphere), nullptr));
    }
    // A peg gets a collider index just as a gate does, so one report can mix the two, but touching
    // it changes nobody's count.
    engine::GameObject& Peg(const std::string& name) {
        engine::GameObject& go = engine::CreateGameObject("Peg");
        go.tag = "Peg";
        go.AddComponent<engine::CapsuleCollider>();
        return Place(name, go);
    }
    // Everything is placed: the controller and the gates start, the bubble takes the ledge.
    void Start() {
        h.Frames(1);
        // Init comes after the first frame and before any report, so counting starts from
        // ledgeCount people.
        preview->Init(ledgeCount);
    }

    struct Touch {
        std::string what;
        int from, to;  // rope particles, inclusive
        // The default counts as a touch; the preview test passes 0.025 for a contact that must not
        // count.
        float distance = -0.1f;
    };
    // Makes one contact per particle and hands them over in a single call: {"A", 10, 12} becomes
    // contacts for particles 10, 11 and 12. The list keeps the order of the touches and is not
    // sorted by particle, which the rope-order case relies on. An empty list is a valid report and
    // means that the rope touches nothing.
    void Report(const std::vector<Touch>& touches) {
        std::vector<engine::RopeContact> list;
        for (const Touch& t : touches) {
            for (int p = t.from; p <= t.to; ++p) {
                engine::RopeContact c;
                c.particle = p;
                // A name that was never placed throws here, where operator[] would quietly insert
                // index 0 and report the wrong collider.
                c.collider = index.at(t.what);
                c.distance = t.distance;
                list.push_back(c);
            }
        }
        solver->onContacts.Invoke(list);
    }

    int ledgeCount = 3;
};

// Gates act on each group, not on the total. One pass through A makes every group 1 + 5 = 6, so
// three groups give 18; two passes make 11 each, so 33. A, B, A takes a group through 6, 12 and
// 17, so 51.
TEST(RopeReactions, ThePreviewCountsEachGateOncePerStretchOfRopeInItInRopeOrder) {
    struct Case {
        const char* name;
        std::vector<Contacts::Touch> report;
        int expected;  // three people, each a group of one; A adds 5, B doubles, S takes 2, P adds 1
    };
    // Taking B before A would give 3 * 7 = 21 instead of 36. With S first the groups become 0, 0
    // and 1, and A raises only the last one, to 6. P makes the first group 2, so A leaves 7 + 6 +
    // 6 = 19.
    const std::vector<Case> cases = {
        {"many particles across one gate count once", {{"A", 10, 16}}, 18},
        {"the rope leaving a gate over a peg and coming back counts it twice",
         {{"A", 10, 12}, {"peg", 13, 14}, {"A", 15, 16}},
         33},
        {"a gate met again after another gate counts again",
         {{"A", 10, 11}, {"B", 12, 13}, {"A", 14, 15}},
         51},
        {"a peg inside a gate's box is no second pass", {{"A", 10, 16}, {"peg", 12, 13}}, 18},
        {"rope order, not report order", {{"B", 20, 22}, {"A", 10, 12}}, 36},
        {"a bad gate counts: the first two lose their one, nobody is left to add to",
         {{"S", 5, 6}, {"A", 10, 12}},
         6},
        {"a contact at the touching distance or beyond is not counted", {{"A", 10, 16, 0.025f}}, 3},
        {"the single-person pickup counts as a gate: one more for the first group",
         {{"P", 4, 6}, {"A", 10, 12}},
         19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world with all the gates in it; the report alone decides which of
        // them count.
        Contacts w(true);
        w.Gate("A", GateKind::Adder, 5);
        w.Gate("B", GateKind::Multiplier, 2);
        w.Gate("S", GateKind::Subtractor, 2);
        w.Place("P", engine::Instantiate(templates::SinglePersonPickup(), nullptr));
        w.Peg("peg");
        w.Start();
        w.Report(c.report);
        EXPECT_EQ(w.preview->NumberOfPeople(), c.expected);
        // An empty report starts again from the ledge.
        w.Report({});
        EXPECT_EQ(w.preview->NumberOfPeople(), 3);
    }
}

// Eleven reports must give three look changes: on at the first touch, off at the first empty
// report, on again at the last. Repeats of the same state in between add nothing.
TEST(RopeReactions, AGateSwitchesItsLookOnlyWhenTheRopeComesOrGoes) {
    for (bool counting : {false, true}) {
        SCOPED_TRACE(counting ? "counting handler" : "plain handler");
        Contacts w(counting);
        engine::GameObject& probe = engine::CreateGameObject("Probe");
        probe.tag = "GoodEffector";
        probe.AddComponent<engine::SphereCollider>().isTrigger = true;
        auto& look = probe.AddComponent<LookProbe>();
        w.Place("probe", probe);
        // Tagged as a gate but with nothing to light: left out, never dereferenced.
        engine::GameObject& bare = engine::CreateGameObject("Bare");
        bare.tag = "GoodEffector";
        bare.AddComponent<engine::SphereCollider>();
        w.Place("bare", bare);
        w.Start();
        // The warning is due from the start-up frame, before any contact. The bare object is still
        // reported below, so its contacts are shown to be harmless too.
        EXPECT_TRUE(w.h.log.Contains("cannot light up"));

        for (int i = 0; i < 5; ++i)
            w.Report({{"probe", 3, 8}, {"bare", 9, 9}});
        for (int i = 0; i < 5; ++i)
            w.Report({});
        w.Report({{"probe", 4, 4}});
        EXPECT_EQ(look.calls, (std::vector<bool>{true, false, true}));
    }
}

TEST(RopeReactions, TheRealGateLightsUnderTheRopeAndGoesGreyWhenItLeaves) {
    Contacts w(false);
    engine::GameObject& gate = w.Gate("A", GateKind::Adder, 5);
    w.Start();
    Effector& effector = *gate.GetComponent<Effector>();
    // The next line dereferences both pointers, so a failure has to end the test here.
    ASSERT_TRUE(effector.currentMesh && effector.currentMesh->mesh);
    const engine::Renderer& shape = *effector.currentMesh->mesh;
    EXPECT_EQ(shape.sharedMaterial(), effector.inactiveColor);
    w.Report({{"A", 1, 3}});
    EXPECT_EQ(shape.sharedMaterial(), effector.normalColor);
    w.Report({});
    EXPECT_EQ(shape.sharedMaterial(), effector.inactiveColor);
}

// Two rope reports and one person's touch must add up to one reaction and one log line, whichever
// handler is active.
TEST(RopeReactions, ADiamondIsWorthOneDiamondHoweverOftenTheRopeAndPeopleTouchIt) {
    for (bool counting : {false, true}) {
        SCOPED_TRACE(counting ? "counting handler" : "plain handler");
        Contacts w(counting);
        engine::GameObject& diamond = w.Place("gem", engine::Instantiate(templates::Diamond(), nullptr));
        auto& pickup = *diamond.GetComponent<Collectable>();
        w.Start();
        ASSERT_EQ(engine::FindObjectOfType<ReactToRopeController>()->Collectables().size(), 1u);
        // No rope-phase controller in this world: the collection is logged as lost, once.
        w.Report({{"gem", 10, 14}});
        w.Report({{"gem", 10, 14}});
        // Called directly, since this world has no people to walk into the diamond.
        pickup.ReactToCollision("Person");
        EXPECT_TRUE(pickup.IsCollected());
        EXPECT_EQ(pickup.Reactions(), 1);
        EXPECT_EQ(w.h.log.Count("the diamond is lost"), 1);
        EXPECT_TRUE(engine::FindObjectOfType<ReactToRopeController>()->Collectables().empty());
        // The collider goes off at once, while the object itself stays active until the blip has
        // played. That is why the check that it has hidden comes after a wait.
        EXPECT_FALSE(diamond.GetComponent<engine::Collider>()->IsEnabled());
        // It hides once its blip is over.
        w.h.Seconds(0.3);
        EXPECT_FALSE(diamond.ActiveSelf());
    }
}

// The finish event marks the change to solved. Repeating a full report must not raise it again,
// but losing a bulb and lighting it once more does.
TEST(WrapRopePuzzle, FinishesOnceWhenEveryBulbIsLitAfterTheHintNotDuringIt) {
    Contacts w(false);
    auto& puzzle = w.solver->gameObject().AddComponent<WrapRopeGameController>();
    // Set before the first frame runs. The checks after five frames fall inside this half second,
    // and the later wait of 0.6 s is enough by itself to pass it.
    puzzle.startLightUpTime = 0.5f;
    for (const char* name : {"b1", "b2"}) {
        engine::GameObject& bulb = engine::CreateGameObject(name);
        bulb.AddComponent<engine::SphereCollider>().isTrigger = true;
        bulb.AddComponent<engine::MeshRenderer>();
        // The order of the names fixes the indices: b1 is wrappables[0] and b2 is wrappables[1].
        puzzle.wrappables.push_back(&bulb.AddComponent<Wrappable>());
        w.Place(name, bulb);
    }
    int finishes = 0;
    puzzle.onFinish.Add([&] { ++finishes; }, &puzzle);
    w.Start();
    w.h.Frames(5);
    EXPECT_TRUE(puzzle.IsHinting());
    EXPECT_FALSE(puzzle.IsSolved());
    // Its reports go on during the hint: the bulbs follow the rope at once.
    w.Report({{"b1", 1, 2}});
    EXPECT_FALSE(puzzle.wrappables[1]->IsWrapped());
    w.h.Seconds(0.6);
    w.Report({{"b1", 1, 2}, {"b2", 4, 5}});
    w.h.Frames(5);
    // The same full report again, with both bulbs already lit: the count must stay at 1.
    w.Report({{"b1", 1, 2}, {"b2", 4, 5}});
    w.h.Frames(5);
    EXPECT_TRUE(puzzle.IsSolved());
    EXPECT_EQ(finishes, 1);
    // Without b1 the puzzle is no longer complete, so the next full report is a new finish.
    w.Report({{"b2", 4, 5}});
    w.h.Frames(2);
    w.Report({{"b1", 1, 2}, {"b2", 4, 5}});
    w.h.Frames(2);
    EXPECT_EQ(finishes, 2);
}

TEST(Blips, ANewReactionRestartsTheBlipAndRepeatsFollowOneAnother) {
    testing_support::Harness h;
    engine::GameObject& go = engine::CreateGameObject("Blipper");
    // A scale other than 1 shows that the blip gives back the object's own scale and does not just
    // reset it to 1.
    go.transform().SetLocalScale({2, 2, 2});
    auto& body = go.AddComponent<engine::MeshRenderer>();
    auto own = engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0, 0, 1, 1}, "Own");
    auto flash = engine::MakeMaterial(engine::ShaderKind::Unlit, engine::Color{1, 1, 1, 1}, "Flash");
    body.SetSharedMaterial(own);
    auto& blip = go.AddComponent<RepeatingReact>();
    blip.mesh = &body;
    blip.blipColorMat = flash;
    blip.blipTime = 0.1f;
    h.Frames(1);

    blip.React();
    EXPECT_EQ(body.sharedMaterial(), flash);
    h.Seconds(0.06);
    // Counted from the first React, the restart at 0.06 s moves the end from 0.10 to 0.16 s. The
    // flash must therefore still show at 0.12 s and be gone at 0.18 s.
    blip.React();  // the first one's end is dropped
    h.Seconds(0.06);
    EXPECT_EQ(body.sharedMaterial(), flash);
    h.Seconds(0.06);
    EXPECT_EQ(body.sharedMaterial(), own);
    EXPECT_EQ(go.transform().GetLocalScale(), engine::Vector3(2, 2, 2));

    // RepeatReact(n) plays n + 1 blips of 0.1 s. For n = 2 the check at 0.25 s falls in the third
    // blip, when blips played all at once would have ended by 0.1 s. For n = 0 it falls halfway
    // through the only one.
    for (int n : {0, 2}) {
        SCOPED_TRACE(n);
        // The counter still holds the earlier blips, so only the difference is compared.
        const int before = blip.Reactions();
        blip.RepeatReact(n);
        h.Seconds(0.1f * static_cast<float>(n) + 0.05f);
        EXPECT_TRUE(blip.IsBlipping());  // one after the other, not all at once
        h.Seconds(0.2);
        EXPECT_EQ(blip.Reactions() - before, n + 1);
        EXPECT_FALSE(blip.IsBlipping());
        EXPECT_EQ(body.sharedMaterial(), own);
    }
}

TEST(Blips, ThePostBlipsWhenTheRopeIsAttachedAndAPseudoColorGateGlowsWhenTheRopeEndPasses) {
    testing_support::Harness h;
    // The sphere below is moved with MovePosition on a rigidbody, so this test needs the physics
    // system that the others do without.
    h.world.AddSystem<engine::PhysicsWorld>();
    // Every enabled EventReact blips once when the rope is attached; a disabled one does not.
    auto& post = engine::CreateGameObject("Post").AddComponent<EventReact>();
    auto& off = engine::CreateGameObject("OffPost").AddComponent<EventReact>();
    off.SetEnabled(false);
    h.Frames(1);
    engine::CreateGameObject("Caller").AddComponent<EventCaller>().ConnectToPole();
    EXPECT_EQ(post.Reactions(), 1);
    EXPECT_EQ(off.Reactions(), 0);

    const auto plain =
        engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color{0.5f, 0.5f, 0.5f, 1}, "Plain");
    for (bool flash : {false, true}) {
        SCOPED_TRACE(flash ? "the glow is a flash" : "the glow stays");
        engine::GameObject& gate =
            engine::Instantiate(templates::Gate(GateKind::Adder, 5, effector_shapes::Sphere), nullptr);
        auto& glow = gate.AddComponent<PseudoColor>();
        // These fields are filled in before the gate's first frame, in which PseudoColor puts the
        // plain material on the shape and keeps the previous one as glowColor.
        glow.normalColor = plain;
        glow.blipColor = flash;
        glow.blipColorMat = engine::MakeMaterial(engine::ShaderKind::Unlit, engine::Color::White(), "Flash");
        h.Frames(2);
        engine::Renderer* shown = gate.GetComponent<Effector>()->currentMesh->mesh;
        ASSERT_NE(glow.glowColor, nullptr);
        EXPECT_NE(glow.glowColor, plain) << "the gate's own look becomes the glow";
        EXPECT_EQ(shown->sharedMaterial(), plain);
        // Sends a tagged kinematic sphere from x = 8 to the origin, where it must meet the gate.
        // It spends two frames clear of the gate first, and is destroyed afterwards so that the
        // next pass starts without it.
        auto pass = [&](const char* tag) {
            auto& end = engine::CreateGameObject(tag);
            end.tag = tag;
            end.transform().SetPosition({8, 0, 0});
            end.AddComponent<engine::SphereCollider>().radius = 0.3f;
            auto& body = end.AddComponent<engine::Rigidbody>();
            body.isKinematic = true;
            h.Frames(2);
            body.MovePosition({0, 0, 0});
            h.Frames(2);
            engine::Destroy(end);
        };
        pass("Person");
        EXPECT_EQ(shown->sharedMaterial(), plain) << "only the rope end lights it";
        pass("Player");
        EXPECT_EQ(shown->sharedMaterial(), glow.glowColor);
        // Long enough for a flash to end, so the two modes differ here: the flash is back to
        // plain, while the lasting glow must still show.
        h.Seconds(0.2);
        EXPECT_EQ(shown->sharedMaterial(), flash ? plain : glow.glowColor);
        // The next round builds its own gate in the same place, so this one has to go first.
        engine::Destroy(gate);
        h.Frames(1);
    }
}

}  // namespace
