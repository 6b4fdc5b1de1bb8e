/*
 * Exercises the joystick, component lookup by kind, filled and sliced images, and the scroll list.
 * Most tests feed pointer events or set properties, then read back component state or the quads
 * from Render. MakeJoystick and MakeList build a widget from plain objects and run one frame
 * before returning it, so the tests can touch and measure it at once.
 */
#include <cmath>
#include <string>

#include "tests/engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

class Widgets : public UIFixture {
protected:
    // A floating stick: the lower half of the screen is the touch area, the
    // ring has a 100 px radius.
    Joystick& MakeJoystick(Joystick::Mode mode) {
        Image& area = MakeImage("StickArea", {0, 0}, {1080, 960});
        area.color = Color::Clear();
        Joystick& j = area.gameObject().AddComponent<Joystick>();
        GameObject& bg = MakeRect("Ring", {440, 380}, {640, 580}, &area.transform());
        // The ring and the knob lie over the touch area. With raycastTarget off they let the press
        // through to the area, whose object carries the Joystick.
        bg.AddComponent<Image>().raycastTarget = false;
        GameObject& knob = h.world.CreateGameObject("Knob", &bg.transform());
        knob.AddComponent<RectTransform>().SetAnchorPoint({0.5f, 0.5f}, {0, 0}, {80, 80});
        knob.AddComponent<Image>().raycastTarget = false;
        j.background = bg.GetComponent<RectTransform>();
        j.handle = knob.GetComponent<RectTransform>();
        j.mode = mode;
        h.Frames(1);
        return j;
    }
};

// The UI's own kinds are found by a bit each carries: a lookup of a kind finds
// the kinds derived from it and never a sibling kind, and skips a component
// that is being destroyed.
TEST_F(Widgets, LookupsOfUIKindsFindDerivedKindsOnly) {
    GameObject& label = MakeRect("Label", {0, 0}, {100, 100});
    Text& text = label.AddComponent<Text>();
    // Graphic is a base of both Text and Image, so this lookup finds the text while the one for
    // the sibling Image finds nothing.
    EXPECT_EQ(label.GetComponent<Graphic>(), &text);
    EXPECT_EQ(label.GetComponent<Text>(), &text);
    EXPECT_EQ(label.GetComponent<Image>(), nullptr);
    EXPECT_EQ(label.GetComponent<CanvasGroup>(), nullptr);
    EXPECT_EQ(label.GetComponent<Canvas>(), nullptr);
    EXPECT_NE(label.GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(canvas->gameObject().GetComponent<Canvas>(), canvas);

    Image& icon = label.AddComponent<Image>();
    // The text was added before the icon and no frame runs after Destroy, so the lookup itself has
    // to pass over it.
    Destroy(&text);
    EXPECT_EQ(label.GetComponent<Graphic>(), &icon) << "the text is on its way out";
    CanvasGroup& group = label.AddComponent<CanvasGroup>();
    EXPECT_EQ(label.GetComponent<CanvasGroup>(), &group);
    EXPECT_EQ(label.GetComponent<RectMask2D>(), nullptr);
}

TEST_F(Widgets, JoystickAxesFollowTheFingerClampAndResetOnRelease) {
    Joystick& j = MakeJoystick(Joystick::Mode::Floating);
    // Inside the touch area but off the ring's resting place, 440 to 640 by 380 to 580, so the
    // ring has to move for the next check to hold.
    const Vector2 touch{300, 300};
    Press(touch);
    ASSERT_TRUE(j.IsHeld());
    // The ring came to the finger.
    ExpectRect(j.background->GetScreenRect(), touch - Vector2(100, 100), touch + Vector2(100, 100),
               "ring under finger");
    EXPECT_EQ(j.Direction(), Vector2(0, 0));

    Hold(touch + Vector2(50, 0));
    EXPECT_NEAR(j.Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(j.Vertical(), 0, 1e-4f);
    Hold(touch + Vector2(400, 0));
    EXPECT_NEAR(j.Horizontal(), 1, 1e-4f) << "clamped at the rim";
    Hold(touch + Vector2(0, 60));
    EXPECT_NEAR(j.Vertical(), 0.6f, 1e-4f);
    // This offset is about 424 px long. It is scaled to length 1, which leaves about 0.707 on each
    // axis; clamping each axis alone would give 1 and 1.
    Hold(touch + Vector2(300, 300));
    EXPECT_NEAR(glm::length(j.Direction()), 1, 1e-4f) << "diagonal keeps length 1";
    EXPECT_NEAR(j.Horizontal(), std::sqrt(0.5f), 1e-4f);
    // The knob shows the reading, at the ring's radius times the range.
    const Vector2 knob = j.handle->GetAnchoredPosition();
    EXPECT_NEAR(knob.x, 100 * std::sqrt(0.5f), 1e-3f);

    Release(touch + Vector2(300, 300));
    EXPECT_FALSE(j.IsHeld());
    EXPECT_EQ(j.Direction(), Vector2(0, 0));
    EXPECT_EQ(j.handle->GetAnchoredPosition(), Vector2(0, 0));
}

TEST_F(Widgets, JoystickDeadZoneAndDynamicRing) {
    Joystick& j = MakeJoystick(Joystick::Mode::Dynamic);
    j.deadZone = 0.2f;
    const Vector2 touch{300, 300};
    Press(touch);
    // 15 px of the 100 px radius is 0.15, under the dead zone of 0.2, and reads as zero. Beyond
    // the zone the reading is not rescaled: 30 px gives 0.3, not (0.3 - 0.2) / 0.8 = 0.125.
    Hold(touch + Vector2(15, 0));
    EXPECT_EQ(j.Direction(), Vector2(0, 0)) << "inside the dead zone";
    Hold(touch + Vector2(0, 30));
    EXPECT_NEAR(j.Vertical(), 0.3f, 1e-4f);
    // Past the rim the ring is pulled along so the finger stays on its edge.
    Hold(touch + Vector2(250, 0));
    EXPECT_NEAR(j.Horizontal(), 1, 1e-4f);
    const UIRect ring = j.background->GetScreenRect();
    // The finger is 250 px out and the radius is 100, so the centre is pulled 250 - 100 = 150 px
    // after it.
    EXPECT_NEAR(ring.Center().x, touch.x + 150, 1e-3f);
    // 200 - 150 leaves 50 px from the moved centre, hence 0.5; measured from the first centre it
    // would still read 1.
    Hold(touch + Vector2(200, 0));
    EXPECT_NEAR(j.Horizontal(), 0.5f, 1e-3f) << "measured from the ring's new centre";
    Release(touch);
}

TEST_F(Widgets, ImageFillDrawsTheFilledPartOnly) {
    struct FillCase {
        const char* name;
        Image::FillMethod method;
        // In the cases below, Horizontal fills from the left for 0 and from the right for 1,
        // Vertical from the top for 1, and Radial360 from the bottom for 0.
        int origin;
        float amount;
        // A value of -1 also widens the area tolerance from 0.0001 to 0.01.
        int expectQuads;      // -1: any number
        float expectArea;     // fraction of the rectangle
        // Left empty where no quads are expected, as there is then nothing to compare with it.
        UIRect expectBounds;  // in the 0..1 rectangle
    };
    const FillCase cases[] = {
        {"empty", Image::FillMethod::Horizontal, 0, 0, 0, 0, {}},
        {"left half", Image::FillMethod::Horizontal, 0, 0.5f, 1, 0.5f, {{0, 0}, {0.5f, 1}}},
        {"right half", Image::FillMethod::Horizontal, 1, 0.5f, 1, 0.5f, {{0.5f, 0}, {1, 1}}},
        {"full", Image::FillMethod::Horizontal, 0, 1, 1, 1, {{0, 0}, {1, 1}}},
        {"top half", Image::FillMethod::Vertical, 1, 0.5f, 1, 0.5f, {{0, 0.5f}, {1, 1}}},
        {"radial empty", Image::FillMethod::Radial360, 0, 0, 0, 0, {}},
        // From the bottom, clockwise: first the lower-left quarter, then the upper-left.
        {"radial quarter", Image::FillMethod::Radial360, 0, 0.25f, 1, 0.25f, {{0, 0}, {0.5f, 0.5f}}},
        {"radial half", Image::FillMethod::Radial360, 0, 0.5f, 2, 0.5f, {{0, 0}, {0.5f, 1}}},
        {"radial eighth", Image::FillMethod::Radial360, 0, 0.125f, -1, 0.125f, {{0, 0}, {0.5f, 0.5f}}},
        {"radial full", Image::FillMethod::Radial360, 0, 1, 1, 1, {{0, 0}, {1, 1}}},
    };
    // The rectangle starts at the origin, so dividing a corner by the size gives its 0..1 place: x
    // = 200 becomes 0.5. One image serves all cases, so each case sets method, origin and amount
    // anew.
    Image& img = MakeImage("Fill", {0, 0}, {400, 200});
    img.type = Image::Type::Filled;
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.name);
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.SetFillAmount(c.amount);
        const auto& quads = Render();
        if (c.expectQuads >= 0) {
            EXPECT_EQ(static_cast<int>(quads.size()), c.expectQuads);
        }
        float area = 0;
        for (const ScreenQuad& q : quads) {
            // Area and bounds complement each other: bounds alone would pass a piece that is too
            // small, area alone a piece in the wrong place. For "radial half", two quads of 200 by
            // 100 make 40000 of 80000, or 0.5.
            area += (q.max.x - q.min.x) * (q.max.y - q.min.y);
            // Every piece lies inside the expected bounds, with UVs that match its place.
            const Vector2 lo = q.min / Vector2(400, 200), hi = q.max / Vector2(400, 200);
            EXPECT_GE(lo.x, c.expectBounds.min.x - 1e-4f);
            EXPECT_GE(lo.y, c.expectBounds.min.y - 1e-4f);
            EXPECT_LE(hi.x, c.expectBounds.max.x + 1e-4f);
            EXPECT_LE(hi.y, c.expectBounds.max.y + 1e-4f);
            // UVs equal to the place mean that the fill cuts the picture off instead of squeezing
            // it into the filled part.
            EXPECT_NEAR(q.uvMin.x, lo.x, 1e-4f);
            EXPECT_NEAR(q.uvMax.y, hi.y, 1e-4f);
        }
        // The partly swept quarter is a staircase: close, not exact.
        EXPECT_NEAR(area / (400 * 200), c.expectArea, c.expectQuads < 0 ? 0.01f : 1e-4f);
    }
}

TEST_F(Widgets, SlicedImageKeepsItsCornersAtSpritePixelSize) {
    TextureImage sprite;
    sprite.name = "test_slice";
    sprite.width = 64;
    sprite.height = 64;
    sprite.rgba.assign(64 * 64 * 4, 255);
    const uint32_t id = TextureRegistry::Add(sprite);
    Image& img = MakeImage("Panel", {0, 0}, {300, 100});
    img.SetSprite(id);
    img.type = Image::Type::Sliced;
    img.border = {16, 16, 16, 16};
    const auto& quads = Render();
    // The border cuts the image into three by three pieces. Indexes 0, 4 and 8 are the diagonal of
    // that grid, so the checks hold whether the quads run by rows or by columns.
    ASSERT_EQ(quads.size(), 9u);
    ExpectRect({quads[0].min, quads[0].max}, {0, 0}, {16, 16}, "bottom-left corner");
    // 16 border pixels of a 64 pixel sprite are 0.25 in UV.
    EXPECT_NEAR(quads[0].uvMax.x, 0.25f, 1e-5f);
    ExpectRect({quads[4].min, quads[4].max}, {16, 16}, {284, 84}, "stretched middle");
    ExpectRect({quads[8].min, quads[8].max}, {284, 84}, {300, 100}, "top-right corner");
}

class ScrollListTest : public UIFixture {
protected:
    // A vertical list in a 1000-unit-tall viewport; tiles are 200 tall with
    // 10 of spacing and padding: ten tiles make 2110 of content.
    ScrollList& MakeList(int tiles, int* tileClicks) {
        Image& view = MakeImage("Viewport", {40, 400}, {1040, 1400});
        view.gameObject().AddComponent<RectMask2D>();
        GameObject& content = h.world.CreateGameObject("Content", &view.transform());
        content.AddComponent<RectTransform>();
        ScrollList& list = view.gameObject().AddComponent<ScrollList>();
        list.viewport = view.GetComponent<RectTransform>();
        list.content = content.GetComponent<RectTransform>();
        list.tileSize = {900, 200};
        // The click handler keeps the pointer, so the counter must live as long as tiles can be
        // tapped. With null no handler is added.
        list.tileTemplate = {"Tile", [tileClicks](GameObject& root) {
                                 root.AddComponent<RectTransform>();
                                 root.AddComponent<Image>();
                                 Button& b = root.AddComponent<Button>();
                                 if (tileClicks) b.onClick.Add([tileClicks] { ++*tileClicks; });
                             }};
        for (int i = 0; i < tiles; ++i)
            list.AddTile();
        h.Frames(1);
        return list;
    }
};

TEST_F(ScrollListTest, ContentSizeFollowsTilesAndScrollingClampsAtBothEnds) {
    ScrollList& list = MakeList(10, nullptr);
    // Ten tiles of 200, nine gaps of 10 and padding of 10 at both ends: 2000 + 90 + 20 = 2110.
    // Less the 1000 of the viewport, that leaves 1110 to scroll.
    EXPECT_FLOAT_EQ(list.ContentLength(), 2110);
    EXPECT_FLOAT_EQ(list.MaxScroll(), 1110);
    // First tile at the top of the viewport, below the padding.
    Transform* first = list.content->transform().GetChild(0);
    // The viewport's top is 1400, less 10 of padding gives 1390. Across, 900 centred in 1000
    // leaves 50 on each side, so x starts at 40 + 50.
    ExpectRect(first->gameObject().GetComponent<RectTransform>()->GetScreenRect(), {90, 1190}, {990, 1390},
               "tile 0");

    // Without inertia the offset is just the finger's travel: 800, then 1600 cut to 1110, then
    // 1110 - 1200 = -90 raised to 0.
    list.inertia = false;
    Drag({540, 500}, {540, 1300});
    EXPECT_FLOAT_EQ(list.GetScrollOffset(), 800) << "content follows the finger up";
    Drag({540, 500}, {540, 1300});
    EXPECT_FLOAT_EQ(list.GetScrollOffset(), 1110) << "clamped at the end";
    EXPECT_FLOAT_EQ(list.GetNormalizedPosition(), 1);
    Drag({540, 1300}, {540, 100});
    EXPECT_FLOAT_EQ(list.GetScrollOffset(), 0) << "clamped at the start";

    // A list shorter than its viewport does not scroll.
    ScrollList& shortList = MakeList(2, nullptr);
    Drag({540, 500}, {540, 1300});
    EXPECT_FLOAT_EQ(shortList.GetScrollOffset(), 0);
    EXPECT_FLOAT_EQ(shortList.MaxScroll(), 0);
}

TEST_F(ScrollListTest, ReleasedFlingCoastsStopsAndStaysInRange) {
    ScrollList& list = MakeList(10, nullptr);
    Drag({540, 500}, {540, 800}, 3);
    const float released = list.GetScrollOffset();
    EXPECT_GT(list.Velocity(), 0);
    h.Frames(10);
    EXPECT_GT(list.GetScrollOffset(), released) << "keeps moving after release";
    h.Seconds(5);
    // Compared exactly: the speed has to reach zero, not just become small.
    EXPECT_EQ(list.Velocity(), 0);
    EXPECT_LE(list.GetScrollOffset(), list.MaxScroll());
    // A press stops coasting at once.
    Drag({540, 500}, {540, 900}, 2);
    h.Frames(1);
    Press({540, 900});
    // No frame runs between the press and this check, so the press itself has to clear the speed.
    EXPECT_EQ(list.Velocity(), 0);
    Release({540, 900});
}

TEST_F(ScrollListTest, DraggingFromATileScrollsInsteadOfClickingIt) {
    int clicks = 0;
    ScrollList& list = MakeList(10, &clicks);
    list.inertia = false;
    Tap({540, 1300});
    EXPECT_EQ(clicks, 1) << "a tap on a tile clicks it";
    Drag({540, 1300}, {540, 1000});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list.GetScrollOffset(), 0) << "dragged down at the start: stays clamped";
    // Starts on tile 3, which spans 560 to 760. After 400 of scrolling it spans 960 to 1160, so
    // the release is over the same tile, and only the drag itself can keep it from being a click.
    Drag({540, 600}, {540, 1000});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(list.GetScrollOffset(), 400);
    // Tiles scrolled out of the viewport neither draw nor take the pointer.
    Hover({540, 1450});
    EXPECT_FALSE(events->IsPointerOverGameObject());
    for (const ScreenQuad& q : Render()) {
        EXPECT_GE(q.min.y, 400 - 1e-3f);
        EXPECT_LE(q.max.y, 1400 + 1e-3f);
    }
}

}  // namespace
}  // namespace ui_testing
