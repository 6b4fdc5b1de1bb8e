/*
 * Runs UI tweens on the harness clock and checks the values they reach, on the components and in
 * the drawn quads. The tween manager is reached through a global accessor, so the fixture resets
 * it before and after each test to keep one test's tweens out of the next.
 */
#include "engine/ui/ui_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_system.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ui_testing {
namespace {

class UITweens : public UIFixture {
protected:
    void SetUp() override {
        UIFixture::SetUp();
        TweenManager::Get().Reset();
        if (!h.world.GetSystem<TweenSystem>()) h.world.AddSystem<TweenSystem>();
    }
    void TearDown() override { TweenManager::Get().Reset(); }
};

TEST_F(UITweens, FadeFillAndMoveReachTheirTargetsAndShowInTheDrawnQuads) {
    Image& img = MakeImage("Bar", {0, 0}, {400, 100});
    img.type = Image::Type::Filled;
    img.SetFillAmount(0.2f);
    CanvasGroup& group = img.gameObject().AddComponent<CanvasGroup>();
    RectTransform& rect = *img.GetComponent<RectTransform>();
    Tweens::Fill(img, 0.7f, 0.5f)->SetEase(Ease::Linear);
    Tweens::Fade(group, 0.0f, 0.5f)->SetEase(Ease::Linear);
    Tweens::AnchoredPosition(rect, {100, 50}, 0.5f)->SetEase(Ease::Linear);
    h.Seconds(0.25);
    // Half of the 0.5 s has passed on a linear ease: 0.2 + (0.7 - 0.2) * 0.5 = 0.45.
    EXPECT_NEAR(img.GetFillAmount(), 0.45f, 0.03f);
    ASSERT_EQ(Render().size(), 1u);
    EXPECT_NEAR(Render()[0].color.a, 0.5f, 0.05f);
    // 0.25 + 0.3 s is past the 0.5 s end, so the final values can be compared exactly.
    h.Seconds(0.3);
    EXPECT_FLOAT_EQ(img.GetFillAmount(), 0.7f);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_TRUE(Render().empty()) << "a fully faded group draws nothing";
    ExpectRect(rect.GetScreenRect(), {100, 50}, {500, 150}, "moved");
}

TEST_F(UITweens, ShakeStaysWithinItsStrengthAndEndsAtRest) {
    GameObject& go = MakeRect("Panel", {200, 300}, {400, 400});
    RectTransform& rect = *go.GetComponent<RectTransform>();
    Tweens::ShakeAnchoredPosition(rect, 1.0f, 20.0f, 3, 90.0f);
    float furthest = 0;
    // The 70 frames must outlast the one second shake, as the rest position is checked right after
    // the loop. The distance is sampled every frame because the final position alone shows no
    // movement.
    for (int i = 0; i < 70; ++i) {
        h.Frames(1);
        furthest = std::max(furthest, glm::length(rect.GetAnchoredPosition() - Vector2(200, 300)));
    }
    EXPECT_GT(furthest, 5.0f) << "it moved";
    EXPECT_LE(furthest, 20.0f + 1e-3f);
    EXPECT_NEAR(rect.GetAnchoredPosition().x, 200, 1e-3f);
    EXPECT_NEAR(rect.GetAnchoredPosition().y, 300, 1e-3f);
}

}  // namespace
}  // namespace ui_testing
