// Counts heap allocations to hold a UI frame to "no allocation once warm".
// A program of its own because it replaces the global allocator.
#include <gtest/gtest.h>

#include "tests/support/harness_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/ui/ui.h"
#include "tests/support/harness.h"

namespace {

using namespace engine;

// The screen, canvas, buttons and list are built once and then stay put, so what the counter sees
// later is the cost of running a frame, not of building the scene.
TEST(UIAllocation, SteadyFramesWithPointerTextFillsAndAListAllocateNothing) {
    testing_support::Harness h;
    Canvas::SetScreenSize({540, 960});
    EventSystem& events = h.world.AddSystem<EventSystem>();
    UIRenderer& renderer = h.world.AddSystem<UIRenderer>();
    GameObject& root = h.world.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasGroup>().alpha = 0.8f;

    // Fill amounts run from 0 to 0.95 in steps of 0.05, so the radial fill is drawn at many
    // angles, the empty one included.
    for (int i = 0; i < 20; ++i) {
        GameObject& go = h.world.CreateGameObject("Button", &root.transform());
        go.AddComponent<RectTransform>().SetAnchorPoint({0, 0}, {50.0f * i, 100}, {200, 80});
        Image& img = go.AddComponent<Image>();
        img.type = Image::Type::Filled;
        img.fillMethod = Image::FillMethod::Radial360;
        img.fillAmount = 0.05f * i;
        go.AddComponent<Button>();
        GameObject& label = h.world.CreateGameObject("Label", &go.transform());
        label.AddComponent<Text>().text = "Button label";
    }
    GameObject& view = h.world.CreateGameObject("View", &root.transform());
    view.AddComponent<RectTransform>().SetAnchorPoint({0, 0}, {0, 400}, {1080, 1000});
    view.AddComponent<Image>();
    view.AddComponent<RectMask2D>();
    GameObject& content = h.world.CreateGameObject("Content", &view.transform());
    content.AddComponent<RectTransform>();
    ScrollList& list = view.AddComponent<ScrollList>();
    list.viewport = view.GetComponent<RectTransform>();
    list.content = content.GetComponent<RectTransform>();
    list.tileSize = {900, 200};
    list.tileTemplate = {"Tile", [](GameObject& t) {
                             t.AddComponent<RectTransform>();
                             t.AddComponent<Image>();
                         }};
    for (int i = 0; i < 12; ++i)
        list.AddTile();

    // A drag over the list, repeated: the warm-up pass grows every buffer.
    auto frame = [&](int i) {
        // y climbs from 300 to 590 over 30 frames. Frame 0 of each run presses, frames 1 to 28
        // hold, and frame 29 releases.
        const float y = 300 + (i % 30) * 10.0f;
        events.FeedPointer({{270, y}, i % 30 == 0, i % 30 != 29, i % 30 == 29});
        h.Frames(1);
        renderer.Build();
    };
    // Ninety frames are three whole drags, so the pointer is up again at the end and the measured
    // pass starts from the same pointer state.
    for (int i = 0; i < 90; ++i)
        frame(i);
    // The floor of 100 keeps the test from passing on a nearly empty frame, which would allocate
    // nothing for the wrong reason.
    const size_t quads = renderer.Quads().size();
    ASSERT_GT(quads, 100u);

    {
        // The counter lives only in this block, which leaves set-up and warm-up out of the count.
        testing_support::AllocationCounter counter;
        for (int i = 0; i < 90; ++i)
            frame(i);
        EXPECT_EQ(counter.Count(), 0);
    }
    // An equal quad count shows that the measured frames still drew as much as the warm one.
    EXPECT_EQ(renderer.Quads().size(), quads);
}

}  // namespace
