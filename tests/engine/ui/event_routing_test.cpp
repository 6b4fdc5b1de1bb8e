/*
 * Drives taps, presses and hovers at fixed screen points and checks which UI object receives them.
 * Most tests build a few overlapping or neighbouring widgets through the shared fixture, act on
 * them, and read click counters that the widgets raise. Counters run on through a test, so a later
 * expectation includes the earlier clicks. The last test takes the longer road: raw pointer events
 * go into the input system and the bridge hands them to the UI when a frame runs.
 */
#include <string>

#include "engine/input/input_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_input_bridge.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

class EventRouting : public UIFixture {};

// Lies inside both Back (100 to 300) and Front (200 to 400) on both axes, so only the
// front-to-back order decides who is clicked.
const Vector2 OVERLAP{250, 250};

TEST_F(EventRouting, FrontMostOfOverlappingButtonsGetsTheClick) {
    int back = 0, front = 0;
    MakeButton("Back", {100, 100}, {300, 300}, &back);
    MakeButton("Front", {200, 200}, {400, 400}, &front);
    Tap(OVERLAP);
    EXPECT_EQ(back, 0);
    EXPECT_EQ(front, 1);
    Tap({150, 150});  // only the back one is there
    EXPECT_EQ(back, 1);

    // A canvas with a higher sort order is in front whatever the creation order.
    Canvas& top = MakeCanvas("Top", 5);
    int onTop = 0;
    // Covers 0 to 500 and so hides both earlier buttons at the shared point. Front staying at 1
    // below proves that the tap did not also go through to it.
    MakeButton("OnTop", {0, 0}, {500, 500}, &onTop, &top.transform());
    Tap(OVERLAP);
    EXPECT_EQ(onTop, 1);
    EXPECT_EQ(front, 1);
}

// One row of the table below. The rows fill the fields by position, so a field that is added or
// moved must be added or moved in each row too.
struct BlockCase {
    const char* name;
    float overlayAlpha;  // an overlay in front of the button, with a canvas group
    bool overlayBlocks;  // the group's blocksRaycasts
    bool overlayRaycastTarget;
    bool parentInteractable;  // a group on the button's parent
    bool buttonActive;
    bool expectClick;
    bool expectOverUI;
};

// Two outcomes are kept apart: whether the button clicks, and whether the pointer counts as over
// UI. With the parent group not interactable the button is still hit, so the result is no click
// but over UI. With the button inactive and the overlay letting raycasts through, nothing is left
// to hit, so both are false. In the first row alpha 0 does not stop the overlay from taking the
// press.
const BlockCase BLOCK_CASES[] = {
    {"invisible overlay that blocks raycasts", 0, true, true, true, true, false, true},
    {"invisible overlay that lets raycasts through", 0, false, true, true, true, true, true},
    {"visible overlay that is not a raycast target", 1, true, false, true, true, true, true},
    {"parent group not interactable", 1, false, true, false, true, false, true},
    {"button object inactive", 1, false, true, true, false, false, false},
};

TEST_F(EventRouting, CanvasGroupsRaycastTargetsAndActiveFlagsDecideWhoGetsThePointer) {
    for (const BlockCase& c : BLOCK_CASES) {
        SCOPED_TRACE(c.name);
        GameObject& holder = MakeRect("Holder", {0, 0}, {1080, 1920});
        holder.AddComponent<CanvasGroup>().interactable = c.parentInteractable;
        int clicks = 0;
        Button& button = MakeButton("Button", {100, 100}, {300, 300}, &clicks, &holder.transform());
        button.gameObject().SetActive(c.buttonActive);
        // Made after the holder, so it is the later sibling and lies in front of the button.
        Image& overlay = MakeImage("Overlay", {0, 0}, {1080, 1920});
        overlay.raycastTarget = c.overlayRaycastTarget;
        CanvasGroup& group = overlay.gameObject().AddComponent<CanvasGroup>();
        group.alpha = c.overlayAlpha;
        group.blocksRaycasts = c.overlayBlocks;

        Tap({200, 200});
        EXPECT_EQ(clicks, c.expectClick ? 1 : 0);
        EXPECT_EQ(events->IsPointerOverGameObject(), c.expectOverUI);
        // The rows share one canvas. An overlay left over from the first row would swallow the
        // taps of the rows after it. The button goes with its holder, while the clicks counter it
        // was given is still in scope; the overlay is not under the holder and needs its own call.
        h.world.DestroyImmediate(&holder);
        h.world.DestroyImmediate(&overlay.gameObject());
    }
}

TEST_F(EventRouting, PointerOverUIOnlyWhereARaycastTargetIs) {
    Button& b = MakeButton("Button", {100, 100}, {300, 300}, nullptr);
    // A label on the button counts as the button.
    GameObject& label = h.world.CreateGameObject("Label", &b.transform());
    label.AddComponent<Text>().text = "Go";
    // The centre of the button, where the label lies too. The hit object is reported as the label
    // itself, the front-most target, not as the button that owns it.
    Hover({200, 200});
    EXPECT_TRUE(events->IsPointerOverGameObject());
    EXPECT_EQ(events->PointerOverObject()->name, "Label");
    Hover({600, 600});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    EXPECT_EQ(events->PointerOverObject(), nullptr);
}

// A spans x 100 to 300 and B spans 500 to 700, so x 200 is on A and x 600 is on B. The counters
// are not reset between the four sequences.
TEST_F(EventRouting, ClickNeedsPressAndReleaseOnTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", {100, 100}, {300, 300}, &a);
    MakeButton("B", {500, 100}, {700, 300}, &b);

    Press({200, 200});
    Hold({600, 200});
    Release({600, 200});
    EXPECT_EQ(a + b, 0) << "pressed on A, released on B";

    Press({900, 900});
    Release({200, 200});
    EXPECT_EQ(a, 0) << "pressed on nothing, released on A";

    Press({200, 200});
    // Leaving the button while held does not cancel the press. What counts is where the pointer is
    // when it is released.
    Hold({600, 200});
    Hold({210, 210});
    Release({210, 210});
    EXPECT_EQ(a, 1) << "left A and came back before letting go";
    EXPECT_EQ(b, 0);

    Press({200, 200});
    // The second press replaces the first, so the release belongs to B alone and A stays at 1.
    Press({600, 200});  // the release of the first press never came
    Release({600, 200});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(EventRouting, NonInteractableButtonSwallowsThePressWithoutClicking) {
    int under = 0, button = 0;
    MakeButton("Under", {0, 0}, {500, 500}, &under);
    Button& b = MakeButton("Button", {100, 100}, {300, 300}, &button);
    // The button is disabled but still a raycast target. It takes the press in front of Under,
    // which is why neither counter moves.
    b.interactable = false;
    Tap({200, 200});
    EXPECT_EQ(button, 0);
    EXPECT_EQ(under, 0);
    b.interactable = true;
    Tap({200, 200});
    EXPECT_EQ(button, 1);
}

TEST_F(EventRouting, TintFollowsPressAndDisabledStateWithoutTouchingTheImageColour) {
    Button& b = MakeButton("Button", {100, 100}, {300, 300}, nullptr);
    Image& img = *b.GetComponent<Image>();
    // Blue is 1.0, so the blue of the drawn quad below must equal the blue of the pressed tint.
    img.color = Color(0.2f, 0.4f, 1.0f, 1);
    h.Frames(1);
    EXPECT_EQ(img.GetTint(), b.colors.normalColor);

    Press({200, 200});
    h.Frames(1);
    EXPECT_EQ(img.GetTint(), b.colors.pressedColor);
    const auto& quads = Render();
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_NEAR(quads[0].color.b, 1.0f * b.colors.pressedColor.b, 1e-5f) << "tint multiplies the colour";

    Release({200, 200});
    // Moves the pointer off the button, so that the tint is read with nothing pressing or hovering
    // over it.
    Hover({900, 900});
    h.Frames(1);
    EXPECT_EQ(img.GetTint(), b.colors.normalColor);

    b.interactable = false;
    h.Frames(1);
    EXPECT_EQ(img.GetTint(), b.colors.disabledColor);
    // The tint is held apart from the colour, so after normal, pressed and disabled the colour the
    // game set is unchanged.
    EXPECT_EQ(img.color, Color(0.2f, 0.4f, 1.0f, 1));
}

TEST_F(EventRouting, ToggleFlipsReportsAndShowsItsGraphic) {
    Image& box = MakeImage("Box", {100, 100}, {200, 200});
    Toggle& toggle = box.gameObject().AddComponent<Toggle>();
    GameObject& tick = h.world.CreateGameObject("Tick", &box.transform());
    Image& tickImage = tick.AddComponent<Image>();
    // Keeps the tick out of the raycast, so a tap in the middle lands on the box that carries the
    // toggle.
    tickImage.raycastTarget = false;
    toggle.graphic = tickImage;
    std::vector<bool> seen;
    toggle.onValueChanged.Add([&seen](bool on) { seen.push_back(on); });

    Tap({150, 150});
    Tap({150, 150});
    // The toggle starts on, which is why the first tap reports false and the second true.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The silent setter still hides the tick but does not call the listener, so the list keeps its
    // two entries.
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(tickImage.IsEnabled());
    EXPECT_EQ(seen.size(), 2u);

    // In a group: one on at a time, and the one that is on stays on when clicked.
    GameObject& groupObject = h.world.CreateGameObject("Group", &canvas->transform());
    ToggleGroup& group = groupObject.AddComponent<ToggleGroup>();
    Image& otherBox = MakeImage("Other", {300, 100}, {400, 200});
    Toggle& other = otherBox.gameObject().AddComponent<Toggle>();
    // A new toggle is on. Both are switched off before they join the group, so the first tap below
    // turns one on from a state where neither is.
    other.SetIsOnWithoutNotify(false);
    toggle.SetGroup(&group);
    other.SetGroup(&group);
    Tap({150, 150});
    EXPECT_TRUE(toggle.IsOn());
    Tap({350, 150});
    EXPECT_TRUE(other.IsOn());
    EXPECT_FALSE(toggle.IsOn());
    Tap({350, 150});
    EXPECT_TRUE(other.IsOn());
}

// The game's pointer reaches the UI once a frame. A press and a move (or a release)
// that came in the same frame still press where the finger came down, then go on.
TEST_F(EventRouting, APressAndAMoveInOneFrameStartWhereThePressBegan) {
    InputSystem& input = h.world.AddSystem<InputSystem>();
    h.world.AddSystem<UIInputBridge>();
    Image& area = MakeImage("StickArea", {0, 0}, {1080, 960});
    // Fully transparent, yet it still receives the press, as the invisible overlay does in the
    // table above.
    area.color = Color::Clear();
    Joystick& stick = area.gameObject().AddComponent<Joystick>();
    GameObject& ring = MakeRect("Ring", {440, 380}, {640, 580}, &area.transform());
    // The ring lies over the area. As a raycast target it would take presses meant for the
    // joystick on the area behind it.
    ring.AddComponent<Image>().raycastTarget = false;
    stick.background = ring.GetComponent<RectTransform>();
    int clicks = 0;
    MakeButton("Button", {100, 1200}, {300, 1400}, &clicks);
    h.Frames(1);

    const Vector2 touch{300, 300};
    input.PushPointer({PointerEvent::Kind::Down, touch, 0});
    input.PushPointer({PointerEvent::Kind::Move, touch + Vector2(60, 0), 0});
    h.Frames(1);
    ASSERT_TRUE(stick.IsHeld());
    EXPECT_NEAR(stick.background->GetScreenRect().Center().x, touch.x, 1e-3f) << "the ring came to the press";
    // The ring is 200 wide, so its half width is 100 and a move of 60 gives 0.6. Had the press
    // been taken at the moved point, the ring would have come to x 360 and the stick would read 0.
    EXPECT_NEAR(stick.Horizontal(), 0.6f, 1e-4f) << "and the move of the same frame pushed the stick";
    input.PushPointer({PointerEvent::Kind::Up, touch + Vector2(60, 0), 0});
    h.Frames(1);
    EXPECT_FALSE(stick.IsHeld());

    // A tap inside one frame on a button, and a press on the button that slid off it
    // within the frame: each press lands on the button, only the tap clicks.
    input.PushPointer({PointerEvent::Kind::Down, {200, 1300}, 0});
    input.PushPointer({PointerEvent::Kind::Up, {200, 1300}, 0});
    h.Frames(1);
    EXPECT_EQ(clicks, 1);
    input.PushPointer({PointerEvent::Kind::Down, {200, 1300}, 0});
    // y 300 is inside the stick area, which ends at 960, so the pointer slides from the button
    // onto the joystick with the press still owned by the button.
    input.PushPointer({PointerEvent::Kind::Move, {200, 300}, 0});
    h.Frames(1);
    EXPECT_FALSE(stick.IsHeld()) << "the press was the button's";
    input.PushPointer({PointerEvent::Kind::Up, {200, 300}, 0});
    h.Frames(1);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ui_testing
