/*
 * Places rectangles by anchors, pivot, offset, size and scale, and compares them with screen
 * pixels worked out by hand. The table-driven test builds one element for each row, checks its
 * rectangle, its quad and its hit area, then removes it again. The other tests cover moving
 * through the transform, rotation, and the order and alpha in which images are drawn. Coordinates
 * start at the bottom left with y pointing up.
 */
#include <string>

#include "tests/engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

// size is added to the span between the anchors, so a negative value insets a stretched element.
// For the first row the width is 1080 - 40 = 1040 and the centre is 540 - 10 = 530, which gives x
// from 10 to 1050.
struct Placement {
    Vector2 anchorMin, anchorMax, pivot, position, size;
    // Rows that give only five values keep this and are unscaled.
    Vector2 scale{1, 1};
};

// The expected corners are in pixels, after the canvas scale. On the 1080x1080 screen, matching
// height scales by 1080 / 1920 = 0.5625, so 100 units become 56.25 pixels; matching width scales
// by 1 and they stay 100. In the scaled-parent row the child is inset by 10 units on each side,
// which the parent's scale of 2 turns into 20 pixels: 100 + 20 = 120.
struct LayoutCase {
    const char* name;
    Vector2 screen;
    float match;
    bool nested;       // child sits in `parent`, else directly on the canvas
    Placement parent;  // used when nested
    Placement child;
    Vector2 expectMin, expectMax;  // screen pixels
};

// Reference resolution is 1080x1920 throughout.
const LayoutCase CASES[] = {
    {"stretch with insets",
     {1080, 1920},
     0.5f,
     false,
     {},
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}},
     {10, 20},
     {1050, 1880}},
    {"top-right corner",
     {1080, 1920},
     0.5f,
     false,
     {},
     {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}},
     {970, 1860},
     {1070, 1910}},
    {"centre",
     {1080, 1920},
     0.5f,
     false,
     {},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {440, 910},
     {640, 1010}},
    {"pivot off-centre moves the box, not the anchor",
     {1080, 1920},
     0.5f,
     false,
     {},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {200, 100}},
     {540, 860},
     {740, 960}},
    {"nested: top edge of a corner panel",
     {1080, 1920},
     0.5f,
     true,
     {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {400, 400}},
     {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, -50}, {100, 100}},
     {250, 400},
     {350, 500}},
    {"nested: stretch inside a scaled parent",
     {1080, 1920},
     0.5f,
     true,
     {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}, {2, 2}},
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
     {120, 120},
     {480, 280}},
    {"half-size screen scales everything",
     {540, 960},
     0.5f,
     false,
     {},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}},
     {220, 455},
     {320, 505}},
    {"square screen matching width keeps units",
     {1080, 1080},
     0.0f,
     false,
     {},
     {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}},
     {0, 980},
     {100, 1080}},
    {"square screen matching height shrinks units",
     {1080, 1080},
     1.0f,
     false,
     {},
     {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}},
     {0, 1080 - 56.25f},
     {56.25f, 1080}},
    {"scale grows about the pivot",
     {1080, 1920},
     0.5f,
     false,
     {},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {2, 0.5f}},
     {440, 935},
     {640, 985}},
};

// Scale goes to the Transform, the rest to the RectTransform. Depth keeps a scale of 1, as the
// table is flat.
void Apply(RectTransform& r, const Placement& p) {
    r.anchorMin = p.anchorMin;
    r.anchorMax = p.anchorMax;
    r.pivot = p.pivot;
    r.sizeDelta = p.size;
    r.SetAnchoredPosition(p.position);
    r.transform().SetLocalScale({p.scale.x, p.scale.y, 1});
}

class Layout : public UIFixture {};

// Each case is checked twice: the rectangle game code reads and the quad the
// renderer draws must agree.
TEST_F(Layout, RectanglesForAnchorsPivotsNestingAndCanvasScaling) {
    for (const LayoutCase& c : CASES) {
        SCOPED_TRACE(c.name);
        // Screen size and match are set anew for each row, since the canvas is shared and would
        // otherwise keep the values of the row before.
        Canvas::SetScreenSize(c.screen);
        canvas->matchWidthOrHeight = c.match;
        Transform* parent = &canvas->transform();
        GameObject* parentObject = nullptr;
        if (c.nested) {
            parentObject = &h.world.CreateGameObject("Parent", parent);
            Apply(parentObject->AddComponent<RectTransform>(), c.parent);
            parent = &parentObject->transform();
        }
        GameObject& child = h.world.CreateGameObject("Child", parent);
        RectTransform& rect = child.AddComponent<RectTransform>();
        Apply(rect, c.child);
        // Only the child gets an image, so a nested row also draws exactly one quad.
        child.AddComponent<Image>();

        ExpectRect(rect.GetScreenRect(), c.expectMin, c.expectMax, "GetScreenRect");
        const auto& quads = Render();
        ASSERT_EQ(quads.size(), 1u);
        ExpectRect({quads[0].min, quads[0].max}, c.expectMin, c.expectMax, "drawn quad");
        EXPECT_TRUE(rect.ContainsScreenPoint((c.expectMin + c.expectMax) * 0.5f));
        // One pixel beyond the upper right corner is already outside.
        EXPECT_FALSE(rect.ContainsScreenPoint(c.expectMax + Vector2(1, 1)));

        // Removing the parent takes the child with it. Anything left behind would add a quad to
        // the next row and break its count of one.
        h.world.DestroyImmediate(parentObject ? parentObject : &child);
    }
}

TEST_F(Layout, AnchoredPositionIsTheTransformsLocalPosition) {
    // Saving and restoring a panel's Transform position (as screen animations
    // do) must put the element back where it was.
    GameObject& go = MakeRect("Panel", {100, 100}, {300, 200});
    RectTransform& r = *go.GetComponent<RectTransform>();
    const Vector3 saved = go.transform().GetPosition();
    // The size stays 200x100, so moving the corner to (500, 700) must put the far one at (700,
    // 800).
    r.SetAnchoredPosition({500, 700});
    ExpectRect(r.GetScreenRect(), {500, 700}, {700, 800}, "moved");
    go.transform().SetPosition(saved);
    ExpectRect(r.GetScreenRect(), {100, 100}, {300, 200}, "restored");
}

TEST_F(Layout, RotatedElementDrawsOneRotatedQuadAndHitsInItsOwnFrame) {
    GameObject& go = MakeRect("Needle", {0, 0}, {200, 20});
    RectTransform& r = *go.GetComponent<RectTransform>();
    // Anchors and pivot in the middle make the needle turn about its own centre, (540, 960).
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.SetAnchoredPosition({0, 0});
    go.transform().SetLocalEulerAngles({0, 0, 90});
    go.AddComponent<Image>();
    const auto& quads = Render();
    ASSERT_EQ(quads.size(), 1u);
    // The angle is set in degrees and drawn in radians. The quad keeps its unrotated corners and
    // carries the turn separately.
    EXPECT_NEAR(quads[0].rotation, Mathf::PI / 2, 1e-4f);
    ExpectRect({quads[0].min, quads[0].max}, {440, 950}, {640, 970}, "unrotated box about the centre");
    // Standing upright now: a point above the centre is on it, one beside it is not.
    EXPECT_TRUE(r.ContainsScreenPoint({540, 1040}));
    // Both points are 80 pixels from the centre. Upright, the needle reaches 100 up and down but
    // only 10 to each side, so the first is a hit and the second a miss; an unrotated test would
    // give the opposite.
    EXPECT_FALSE(r.ContainsScreenPoint({620, 960}));
}

TEST_F(Layout, DrawOrderIsCanvasSortOrderThenHierarchyWithGroupAlphaMultiplied) {
    // Made before the images on the default canvas but drawn after them, so creation order cannot
    // explain the result.
    Canvas& front = MakeCanvas("Front", 1);
    MakeImage("OnFront", {0, 0}, {10, 10}, &front.transform()).color = Color(1, 0, 0, 1);
    GameObject& panel = MakeRect("Panel", {0, 0}, {500, 500});
    panel.AddComponent<CanvasGroup>().alpha = 0.5f;
    GameObject& inner = MakeRect("Inner", {0, 0}, {400, 400}, &panel.transform());
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    MakeImage("Deep", {0, 0}, {100, 100}, &inner.transform()).color = Color(0, 1, 0, 0.8f);
    MakeImage("Later", {0, 0}, {100, 100}).color = Color(0, 0, 1, 1);
    MakeImage("Hidden", {0, 0}, {100, 100}).gameObject().SetActive(false);
    MakeImage("Clear", {0, 0}, {100, 100}).color = Color(1, 1, 1, 0);

    // The frame's own list: built by the renderer's hook or on first request, the same either way.
    h.Frames(1);
    const auto& quads = UIRenderer::FrameQuads();
    ASSERT_EQ(quads.size(), 3u) << "inactive and fully transparent images draw nothing";
    // Two nested groups of 0.5 give 0.25, so an image alpha of 0.8 is drawn at 0.2.
    EXPECT_EQ(quads[0].color, Color(0, 1, 0, 0.8f * 0.25f)) << "nested groups multiply";
    EXPECT_EQ(quads[1].color, Color(0, 0, 1, 1)) << "later sibling on top";
    EXPECT_EQ(quads[2].color, Color(1, 0, 0, 1)) << "higher sort order last";
    std::vector<ScreenQuad> overlay;
    // The list passed in starts empty, so its three entries are the frame's own quads.
    UIRenderer::AppendFrameQuads(overlay);
    EXPECT_EQ(overlay.size(), 3u);
}

}  // namespace
}  // namespace ui_testing
