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

TEST(Transform, AChildReadAfterSeveralMovesOfItsParentSeesTheLastAndTellsOfTheChange) {
    testing_support::Harness h;
    auto& parent = CreateGameObject("parent");
    auto& child = CreateGameObject("child", &parent.transform());
    auto& grandchild = CreateGameObject("grandchild", &child.transform());
    child.transform().SetLocalPosition({1, 0, 0});
    grandchild.transform().SetLocalPosition({0, 0, 2});
    (void)grandchild.transform().GetPosition();
    uint32_t seen = grandchild.transform().ChangeCount();
    parent.transform().SetPosition({5, 0, 0});
    parent.transform().SetPosition({7, 0, 0});
    child.transform().SetLocalPosition({2, 0, 0});
    EXPECT_NE(grandchild.transform().ChangeCount(), seen);
    EXPECT_EQ(grandchild.transform().GetPosition(), Vector3(9, 0, 2));
    // Position and rotation in one call: the same place as the two calls.
    seen = grandchild.transform().ChangeCount();
    child.transform().SetPositionAndRotation({0, 0, 0}, EulerDegrees({0, 90, 0}));
    EXPECT_NE(grandchild.transform().ChangeCount(), seen);
    const Vector3 p = grandchild.transform().GetPosition();
    EXPECT_NEAR(p.x, 2, 1e-5f);
    EXPECT_NEAR(p.z, 0, 1e-5f);
    EXPECT_NEAR(child.transform().GetEulerAngles().y, 90, 1e-3f);
}
