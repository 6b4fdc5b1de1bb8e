/*
 * Checks how a Text component is laid out by reading the screen quads built for it. MakeText puts
 * a string in a rectangle given in pixels, Render rebuilds the quads, and Bounds reduces them to
 * one box to compare with that rectangle. Y grows upwards, so upper text has the larger y.
 */
#include <string>

#include "tests/engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

class TextTest : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        // A skip raised in SetUp also keeps the test body from running, so the tests can use
        // UIFont::Default() without a null check.
        if (!UIFont::Default()) GTEST_SKIP() << "no system font (fonts-dejavu-core) to lay text out with";
    }

    Text& MakeText(const std::string& s, Vector2 min, Vector2 max) {
        Text& t = MakeRect("Text", min, max).AddComponent<Text>();
        t.text = s;
        return t;
    }

    // Starts from the first quad, not from zero, so the origin is not drawn into the box. The list
    // must hold at least one quad.
    static UIRect Bounds(const std::vector<ScreenQuad>& quads) {
        UIRect b{quads.front().min, quads.front().max};
        for (const ScreenQuad& q : quads) {
            b.min = glm::min(b.min, q.min);
            b.max = glm::max(b.max, q.max);
        }
        return b;
    }
};

TEST_F(TextTest, OneQuadPerVisibleGlyphPlacedByAlignment) {
    Text& t = MakeText("Level 7 Complete", {0, 0}, {1080, 400});
    t.fontSize = 60;
    t.color = Color(1, 0, 0, 1);
    struct AlignCase {
        TextAnchor anchor;
        int column, row;  // 0 left/upper, 1 centre, 2 right/lower
    };
    const AlignCase cases[] = {
        {TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2}};
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        t.alignment = c.anchor;
        const auto& quads = Render();
        ASSERT_EQ(quads.size(), 14u) << "spaces draw nothing";
        EXPECT_EQ(quads[0].color, Color(1, 0, 0, 1));
        EXPECT_EQ(quads[0].texture, UIFont::Default()->Texture());
        const UIRect b = Bounds(quads);
        EXPECT_LT(b.Size().x, 1080);
        EXPECT_GT(b.Size().x, 300) << "about 16 glyphs of a 60 px font";
        const float slackX = 1080 - b.Size().x;
        const float left = b.min.x;
        // Share of the free width that lies left of the text: a text 500 wide leaves 580, and
        // centred it starts at 290, which gives 0.5.
        EXPECT_NEAR(left / slackX, c.column * 0.5f, 0.05f);
        EXPECT_GE(b.min.y, 0);
        EXPECT_LE(b.max.y, 400);
        const float centreY = b.Center().y;
        if (c.row == 0) {
            EXPECT_GT(centreY, 300);
        } else if (c.row == 1) {
            EXPECT_NEAR(centreY, 200, 30);
        } else {
            EXPECT_LT(centreY, 100);
        }
    }
}

TEST_F(TextTest, WrapsAtWordsAndBestFitShrinksToTheBox) {
    Text& t = MakeText("one two three four five six seven eight", {0, 0}, {300, 1000});
    t.fontSize = 50;
    Render();
    EXPECT_GT(t.LineCount(), 2);
    for (const ScreenQuad& q : Render())
        EXPECT_LE(q.max.x, 300 + 2);

    // The same words in a box too short for them at 50: best fit finds a smaller size that fits.
    t.bestFit = true;
    t.minFontSize = 8;
    t.transform().gameObject().GetComponent<RectTransform>()->sizeDelta = {300, 120};
    const auto& quads = Render();
    EXPECT_LT(t.LaidOutFontSize(), 50);
    EXPECT_GE(t.LaidOutFontSize(), 8);
    const UIRect b = Bounds(quads);
    EXPECT_LE(b.max.y, 120 + 2);
    EXPECT_GE(b.min.y, -2);

    // Changing the string alone is noticed.
    t.text = "ok";
    // Only the string differs from the last Render, so a layout kept from before would still give
    // the quads of the eight words.
    EXPECT_EQ(Render().size(), 2u);
}

}  // namespace
}  // namespace ui_testing
