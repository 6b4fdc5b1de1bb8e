#pragma once

#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace ui_testing {

using namespace engine;

// A world with the UI systems and one canvas whose units are screen pixels
// (1080x1920 screen at a 1080x1920 reference), so rectangles read directly.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Canvas::SetScreenSize({1080, 1920});
        events = &h.world.AddSystem<EventSystem>();
        renderer = &h.world.AddSystem<UIRenderer>();
        canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const char* name, int sortOrder) {
        GameObject& go = h.world.CreateGameObject(name);
        Canvas& c = go.AddComponent<Canvas>();
        c.referenceResolution = {1080, 1920};
        c.sortOrder = sortOrder;
        return c;
    }

    // An element whose bottom-left corner is at `min` in its parent's
    // rectangle (measured from the parent's bottom-left) and of size max - min.
    GameObject& MakeRect(const char* name, Vector2 min, Vector2 max, Transform* parent = nullptr) {
        GameObject& go = h.world.CreateGameObject(name, parent ? parent : &canvas->transform());
        go.AddComponent<RectTransform>().SetAnchorPoint({0, 0}, min, max - min);
        return go;
    }

    Image& MakeImage(const char* name, Vector2 min, Vector2 max, Transform* parent = nullptr) {
        return MakeRect(name, min, max, parent).AddComponent<Image>();
    }

    Button& MakeButton(const char* name, Vector2 min, Vector2 max, int* clicks, Transform* parent = nullptr) {
        Image& img = MakeImage(name, min, max, parent);
        Button& b = img.gameObject().AddComponent<Button>();
        b.colors.fadeDuration = 0;
        if (clicks) b.onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    void Feed(Vector2 p, bool down, bool held, bool up) { events->FeedPointer({p, down, held, up}); }
    void Press(Vector2 p) { Feed(p, true, true, false); }
    void Hold(Vector2 p) { Feed(p, false, true, false); }
    void Release(Vector2 p) { Feed(p, false, false, true); }
    void Hover(Vector2 p) { Feed(p, false, false, false); }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // A press, a drag in `steps` moves of one frame each, and a release.
    void Drag(Vector2 from, Vector2 to, int steps = 10, bool release = true) {
        Press(from);
        h.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Hold(from + (to - from) * (static_cast<float>(i) / steps));
            h.Frames(1);
        }
        if (release) Release(to);
    }

    const std::vector<ScreenQuad>& Render() {
        renderer->Build();
        return renderer->Quads();
    }

    testing_support::Harness h;
    EventSystem* events = nullptr;
    UIRenderer* renderer = nullptr;
    Canvas* canvas = nullptr;
};

inline void ExpectRect(const UIRect& r, Vector2 min, Vector2 max, const char* what, float tol = 0.01f) {
    EXPECT_NEAR(r.min.x, min.x, tol) << what;
    EXPECT_NEAR(r.min.y, min.y, tol) << what;
    EXPECT_NEAR(r.max.x, max.x, tol) << what;
    EXPECT_NEAR(r.max.y, max.y, tol) << what;
}

}  // namespace ui_testing
