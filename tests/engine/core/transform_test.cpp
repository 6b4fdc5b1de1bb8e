#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

// A root's position and rotation are read without building its matrix; they
// must be the matrix's to the bit (zeros of either sign, any rotation and
// scale), and a root that is read stays ready to tell its children of a move.
TEST(Transform, ARootReadsThePoseItsMatrixGives) {
    testing_support::Harness h;
    auto& root = CreateGameObject("root");
    auto& child = CreateGameObject("child", &root.transform());
    child.transform().SetLocalPosition({0, 1, 0});
    const float values[] = {0.0f, -0.0f, 1.5f, -3.25f, 1e-30f, -7e6f, 0.1f};
    uint32_t state = 99;
    auto pick = [&] {
        state = state * 1664525u + 1013904223u;
        return values[(state >> 16) % 7];
    };
    for (int round = 0; round < 300; ++round) {
        Transform& t = root.transform();
        t.SetLocalScale({pick(), 1, pick()});
        t.SetLocalPosition({pick(), pick(), pick()});
        if (round % 3 == 0) t.SetLocalEulerAngles({pick() * 40, pick() * 70, pick()});
        (void)t.GetPosition();  // read, then moved again before the matrix is built
        t.SetLocalPosition({pick(), pick(), pick()});
        const Vector3 p = t.GetPosition();
        const Quaternion q = t.GetRotation();
        const Vector3 fromMatrix(t.LocalToWorldMatrix()[3]);
        for (int i = 0; i < 3; ++i) {
            ASSERT_EQ(std::signbit(p[i]), std::signbit(fromMatrix[i])) << "round " << round << " axis " << i;
            ASSERT_EQ(p[i], fromMatrix[i]) << "round " << round;
        }
        const Quaternion again = t.GetRotation();
        ASSERT_EQ(std::memcmp(&q, &again, sizeof q), 0);
    }
    // Read, then moved: the child sees the move.
    root.transform().SetLocalScale({1, 1, 1});
    root.transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
    root.transform().SetPosition({2, 0, 0});
    (void)root.transform().GetPosition();
    root.transform().SetPosition({4, 0, 0});
    EXPECT_EQ(child.transform().GetPosition(), Vector3(4, 1, 0));
}
