#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "tests/support/harness.h"

using namespace engine;

// A panel that waits shrunk to nothing still has children with places of
// their own; putting one back at the world point it had must not lose it.
TEST(Transform, UnderAParentScaledToNothingAChildKeepsItsLocalPlace) {
    testing_support::Harness h;
    GameObject& panel = CreateGameObject("Panel");
    panel.transform().SetPosition({3, 4, 0});
    GameObject& button = CreateGameObject("Button", &panel.transform());
    button.transform().SetLocalPosition({0, 70, 0});
    panel.transform().SetLocalScale({0, 0, 0});

    const Vector3 collapsed = button.transform().GetPosition();
    EXPECT_EQ(collapsed, Vector3(3, 4, 0));
    button.transform().SetPosition(collapsed);
    EXPECT_EQ(button.transform().GetLocalPosition(), Vector3(0, 70, 0));

    GameObject& other = CreateGameObject("Other");
    other.transform().SetPosition({1, 2, 3});
    other.transform().SetParent(&panel.transform(), true);
    const Vector3 local = other.transform().GetLocalPosition();
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));

    panel.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(button.transform().GetPosition(), Vector3(3, 74, 0));
}
