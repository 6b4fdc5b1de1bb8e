/*
 * Checks that merging renderers into static batches saves draw calls and still follows changes to
 * the members. The fixture puts three boxes under one root, two sharing a material and one with
 * its own. The tests combine them, change the root or a member, step frames through the harness
 * and read the draws recorded by the null device, so a change shows only after a frame has run.
 */
#include "engine/graphics/static_batching.h"

#include <algorithm>

#include "engine/core/world.h"
#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

namespace {

class StaticBatching : public GraphicsTest {
protected:
    StaticBatching() {
        root = &h.world.CreateGameObject("Statics");
        root->transform().SetPosition({0, 0, 20});
        for (int i = 0; i < 3; ++i) {
            // x runs -4, 0, 4. Boxes 0 and 1 take stone and box 2 takes roof, hence the two draws,
            // with 24 and 12 triangles, that the first test expects.
            GameObject& box = MakeBox("box", {-4.0f + 4.0f * i, 0, 20}, i < 2 ? stone : roof);
            box.transform().SetParent(&root->transform());
            boxes.push_back(&box);
        }
    }

    int DrawsOf(const Material* m) const {
        int n = 0;
        for (const DrawRecord& d : graphics->Null()->Draws())
            n += d.material == m ? 1 : 0;
        return n;
    }
    int TrianglesOf(const Material* m) const {
        int n = 0;
        for (const DrawRecord& d : graphics->Null()->Draws())
            n += d.material == m ? d.triangles : 0;
        return n;
    }

    // Member initialisers run before the constructor body, which already hands both materials to
    // MakeBox.
    MaterialPtr stone = MakeMaterial(ShaderKind::Lit, Color{0.8f, 0.8f, 0.8f, 1}, "Stone");
    MaterialPtr roof = MakeMaterial(ShaderKind::Lit, Color{0.8f, 0.2f, 0.2f, 1}, "Roof");
    GameObject* root = nullptr;
    std::vector<GameObject*> boxes;
};

TEST_F(StaticBatching, OneDrawPerMaterialAndEachRendererOnce) {
    EXPECT_EQ(StaticBatchingUtility::Combine(boxes, *root), 3);
    EXPECT_EQ(StaticBatchingUtility::Combine(boxes, *root), 0) << "already batched";
    EXPECT_TRUE(boxes[0]->GetComponent<MeshRenderer>()->isPartOfStaticBatch());
    h.Frames(1);
    EXPECT_EQ(Null().Draws().size(), 2u);
    EXPECT_EQ(DrawsOf(stone.get()), 1);
    EXPECT_EQ(TrianglesOf(stone.get()), 24);
    EXPECT_EQ(TrianglesOf(roof.get()), 12);

    // The batch moves with its root.
    root->transform().SetPosition({0, 3, 20});
    h.Frames(1);
    const auto draws = Null().Draws();
    const auto it = std::find_if(draws.begin(), draws.end(),
                                 [&](const DrawRecord& d) { return d.material == roof.get(); });
    ASSERT_NE(it, draws.end());
    // The vertices may be relative to the root, so only mesh centre plus translation (glm's column
    // 3) gives the place in the world: box 2 stands at -4 + 4 * 2 = 4. The root is neither turned
    // nor scaled, so a plain sum is enough.
    EXPECT_FLOAT_EQ(it->mesh->GetBounds().center.x + it->matrices[0][3].x, 4);
    EXPECT_FLOAT_EQ(it->matrices[0][3].y, 3);
    EXPECT_EQ(DrawsOf(stone.get()), 1) << "moving the root keeps every member";
}

TEST_F(StaticBatching, AMemberThatHidesMovesOrGoesIsNeverDrawnWhereItWas) {
    StaticBatchingUtility::Combine(boxes, *root);
    h.Frames(1);

    boxes[0]->GetComponent<MeshRenderer>()->SetEnabled(false);
    h.Frames(1);
    EXPECT_EQ(TrianglesOf(stone.get()), 12) << "a hidden member is left out";
    boxes[0]->GetComponent<MeshRenderer>()->SetEnabled(true);
    boxes[1]->SetActive(false);
    h.Frames(1);
    EXPECT_EQ(TrianglesOf(stone.get()), 12);
    boxes[1]->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(TrianglesOf(stone.get()), 24) << "and back when it shows again";

    // Dragged away: it leaves the batch and draws itself at its new place.
    boxes[0]->transform().SetPosition({-4, 0, 30});
    h.Frames(1);
    EXPECT_FALSE(boxes[0]->GetComponent<MeshRenderer>()->isPartOfStaticBatch());
    // One draw is the batch with box 1 left in it, the other is box 0 by itself, 12 triangles
    // each.
    EXPECT_EQ(DrawsOf(stone.get()), 2);
    EXPECT_EQ(TrianglesOf(stone.get()), 24);

    // Destroyed: gone from the drawing; a batch left empty goes too.
    Destroy(*boxes[2]);
    h.Frames(2);
    EXPECT_EQ(DrawsOf(roof.get()), 0);
    // Each material had its own batch; the stone one stays because box 1 is still a member.
    EXPECT_EQ(root->GetComponentsInChildren<StaticBatch>().size(), 1u);

    // Destroying the batch hands its members back their own drawing.
    Destroy(root->GetComponentsInChildren<StaticBatch>()[0]->gameObject());
    h.Frames(1);
    // Box 0 was already drawing itself, and box 1 now does so again.
    EXPECT_EQ(DrawsOf(stone.get()), 2);
    EXPECT_FALSE(boxes[1]->GetComponent<MeshRenderer>()->isPartOfStaticBatch());
}

}  // namespace
