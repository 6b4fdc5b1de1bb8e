/*
 * Feeds gates by hand to the people-count preview and checks the number, the text and the bubble
 * that come out. Preview sets up the display with its bubble and count text, MakeGate puts an
 * effect and a trigger collider on one object, and Touch reports those colliders in rope order. A
 * report is a full recount from the number given to Init, so nothing carries over from one Touch
 * to the next. DrawingCompleted ends this: later touches and moves leave the result as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crowd/adder.h"
#include "crowd/divider.h"
#include "crowd/multiplier.h"
#include "crowd/subtractor.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/collider.h"
#include "frame/game_config.h"
#include "rope/people_number_display_when_drawing.h"
#include "tests/support/harness.h"

namespace {

struct Gate {
    enum Kind { ADD, MULTIPLY, SUBTRACT, DIVIDE } kind;
    int value;
    // An index into the list built so far, so it must be smaller than the gate's own index. When
    // it is set, no new gate is made and kind and value go unused.
    int sameAs = -1;  // the line meets the gate at this earlier place of the list again
};

// A bubble and a few gates, with the preview fed the way the contact handler feeds it: reset,
// each touched gate in rope order, then the display.
struct Preview {
    testing_support::Harness h;
    PeopleNumberDisplayWhenDrawing* display = nullptr;
    engine::GameObject* bubble = nullptr;
    engine::TextMesh* text = nullptr;

    explicit Preview(bool shown) {
        GameConfig::ResetDefaults();
        GameConfig::SHOWMULTIPLIEDAMOUNT = shown;
        bubble = &engine::CreateGameObject("PlayerBubble");
        bubble->tag = "PlayerBubble";
        text = &engine::CreateGameObject("Count", &bubble->transform()).AddComponent<engine::TextMesh>();
        display = &engine::CreateGameObject("Preview").AddComponent<PeopleNumberDisplayWhenDrawing>();
    }
    // The switch is static and outlives the harness, so a test that turned it off would otherwise
    // pass that on to the next one.
    ~Preview() { GameConfig::ResetDefaults(); }

    engine::Collider& MakeGate(const Gate& g) {
        engine::GameObject& go = engine::CreateGameObject("Gate");
        switch (g.kind) {
            case Gate::ADD:
                go.AddComponent<Adder>().effectValue = g.value;
                break;
            case Gate::MULTIPLY:
                go.AddComponent<Multiplier>().effectValue = g.value;
                break;
            case Gate::SUBTRACT:
                go.AddComponent<Subtractor>().effectValue = g.value;
                break;
            case Gate::DIVIDE:
                go.AddComponent<Divider>().effectValue = g.value;
                break;
        }
        auto& col = go.AddComponent<engine::SphereCollider>();
        col.isTrigger = true;
        return col;
    }
    // The reset makes an empty list meaningful: it brings the count back to the starting number.
    void Touch(const std::vector<engine::Collider*>& gates) {
        display->ResetNumber();
        for (engine::Collider* c : gates)
            display->ChangeNumber(*c);
        display->UpdateDisplay();
    }
};

// Five people, each setting off as a group of one through the gates the rope touches.
TEST(CrowdPreview, GatesApplyInRopeOrderToEachGroupOfTheLedge) {
    struct Case {
        const char* name;
        std::vector<Gate> gates;
        int expected;
    };
    // Five groups of one: (1 + 10) x 2 = 22 each gives 110, while 1 x 2 + 10 = 12 each gives 60.
    // With two subtractors, five groups of 4 make 20, and 20 - 6 - 6 leaves 8; the same one met
    // twice leaves 14. Four multipliers would reach 10^12 per group, past a 32-bit int, so the
    // bound has to hold during the multiplying.
    const std::vector<Case> cases = {
        {"add then multiply", {{Gate::ADD, 10}, {Gate::MULTIPLY, 2}}, 110},
        {"multiply then add", {{Gate::MULTIPLY, 2}, {Gate::ADD, 10}}, 60},
        {"a subtractor takes no more than there are", {{Gate::SUBTRACT, 8}}, 0},
        {"a divider rounds each group down", {{Gate::ADD, 3}, {Gate::DIVIDE, 2}}, 10},
        {"two subtractors take from the first groups",
         {{Gate::ADD, 3}, {Gate::SUBTRACT, 6}, {Gate::SUBTRACT, 6}},
         8},
        {"one subtractor met twice takes its number once",
         {{Gate::ADD, 3}, {Gate::SUBTRACT, 6}, {Gate::SUBTRACT, 6, 1}},
         14},
        {"multipliers stop at the preview's bound",
         {{Gate::MULTIPLY, 1000}, {Gate::MULTIPLY, 1000}, {Gate::MULTIPLY, 1000}, {Gate::MULTIPLY, 1000}},
         1000000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preview p(true);
        p.display->Init(5);
        EXPECT_EQ(p.text->text, "5");
        std::vector<engine::Collider*> touched;
        for (const Gate& g : c.gates)
            touched.push_back(g.sameAs >= 0 ? touched[g.sameAs] : &p.MakeGate(g));
        p.Touch(touched);
        EXPECT_EQ(p.display->NumberOfPeople(), c.expected);
        EXPECT_EQ(p.text->text, std::to_string(c.expected));
        // The next report starts again from the ledge.
        p.Touch({});
        EXPECT_EQ(p.display->NumberOfPeople(), 5);
    }
}

TEST(CrowdPreview, AttachingFreezesTheNumberTheTextAndTheBubble) {
    Preview p(true);
    p.display->Init(5);
    engine::Collider& adder = p.MakeGate({Gate::ADD, 10});
    p.Touch({&adder});
    p.display->UpdatePositionOfNumberDisplay(engine::Vector3(1, 1, 0));
    const engine::Vector3 placed = p.bubble->transform().GetPosition();
    // The rope end was reported at y = 1, so the bubble sits 3 units higher.
    EXPECT_NEAR(placed.y, 4.0f, 1e-5f);  // above and in front of the rope end

    p.display->DrawingCompleted();
    engine::Collider& multiplier = p.MakeGate({Gate::MULTIPLY, 3});
    // A display still counting would recount from 5 and show 5 x 3 = 15; 55 is the frozen 5 x (1 +
    // 10).
    p.Touch({&multiplier});
    p.display->UpdatePositionOfNumberDisplay(engine::Vector3(9, 9, 0));
    EXPECT_EQ(p.display->NumberOfPeople(), 55);
    EXPECT_EQ(p.text->text, "55");
    EXPECT_EQ(p.bubble->transform().GetPosition(), placed);
}

TEST(CrowdPreview, WithTheSwitchOffTheBubbleIsHidden) {
    Preview p(false);
    p.display->Init(5);
    EXPECT_FALSE(p.bubble->ActiveSelf());
}

}  // namespace
