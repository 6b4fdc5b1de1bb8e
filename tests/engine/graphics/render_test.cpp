/*
 * Checks which draws a frame produces and in what order, what it leaves out, how long overlay
 * quads and screenshot requests last, and the geometry and identity rules of meshes. The fixture
 * cases place objects, step a frame and read the null backend's record together with
 * LastFrameStats. The Primitives and Mesh cases work on mesh data alone, and the case without
 * records builds its own harness because it needs another configuration.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/humanoid.h"

#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

TEST_F(GraphicsTest, OpaqueFirstThenTransparentFarToNear) {
    auto glass = MakeMaterial(ShaderKind::Transparent, Color{1, 1, 1, 0.5f});
    // Created near, opaque, far, so the order expected below cannot come from creation order.
    MakeBox("near glass", {0, 0, 3}, glass);
    MakeBox("wall", {0, 0, 50}, MakeMaterial(ShaderKind::Lit));
    MakeBox("far glass", {0, 0, 20}, glass);
    auto& hidden = MakeBox("hidden", {0, 0, 5}, MakeMaterial(ShaderKind::Lit));
    auto& off = MakeBox("off", {0, 0, 5}, MakeMaterial(ShaderKind::Lit));
    hidden.SetActive(false);
    // Two separate ways to hide a box: the other has its whole object inactive, this one only its
    // renderer disabled.
    off.GetComponent<MeshRenderer>()->SetEnabled(false);
    h.Frames(1);
    auto draws = Null().Draws();
    ASSERT_EQ(draws.size(), 3u);
    // Matrices are column-major, so [3] is the translation column and its z tells which box was
    // drawn.
    EXPECT_FLOAT_EQ(draws[0].matrices[0][3].z, 50);
    EXPECT_FLOAT_EQ(draws[1].matrices[0][3].z, 20);
    EXPECT_FLOAT_EQ(draws[2].matrices[0][3].z, 3);
    EXPECT_EQ(graphics->LastFrameStats().drawCalls, 3);
    // A box has 12 triangles, two per side, and three of them are drawn.
    EXPECT_EQ(graphics->LastFrameStats().triangles, 36);

    hidden.SetActive(true);
    h.Frames(1);
    // The hidden box joins the three from before; the one with its renderer disabled stays out.
    EXPECT_EQ(Null().Draws().size(), 4u);
}

TEST_F(GraphicsTest, SingleDrawsOutsideTheViewAreSkipped) {
    // The camera at the origin looks along +z with a 60 degree vertical view.
    struct Case {
        Vector3 position;
        bool drawn;
    };
    // At depth 10 the top plane is at y = 5.77 and leans by 30 degrees. A centre at y = 6.2 is
    // (6.2 - 5.77) * 0.866, about 0.37, outside it, less than the 0.87 half-diagonal, so the box
    // is drawn. At y = 7 the distance is about 1.06 and it is skipped.
    const Case cases[] = {
        {{0, 0, 10}, true},    {{0, 0, -10}, false},  // ahead / behind
        {{0, 0, 0.2f}, true},                         // straddles the near plane
        {{0, 6.2f, 10}, true}, {{0, 7, 10}, false},   // edge of the top plane (box half-diagonal 0.87)
        {{0, 0, 2000}, false},                        // past the far plane
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position.y << ", " << c.position.z);
        auto& box = MakeBox("box", c.position, MakeMaterial(ShaderKind::Lit));
        h.Frames(1);
        EXPECT_EQ(Null().Draws().size(), c.drawn ? 1u : 0u);
        EXPECT_EQ(graphics->LastFrameStats().culled, c.drawn ? 0 : 1);
        // The box is removed and a frame run before the next case, or it would add to that case's
        // draw and cull counts.
        Destroy(box);
        h.Frames(1);
    }
    // Instanced draws are never culled: a batch of one is still part of a crowd.
    Mesh mesh = Primitives::Box();
    Material material;
    // The same place as the box behind the camera that was skipped above, so only the kind of draw
    // differs.
    Matrix4x4 behind = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, -10));
    Graphics::DrawMeshInstanced(mesh, material, &behind, nullptr, 1);
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    EXPECT_EQ(graphics->LastFrameStats().culled, 0);
}

TEST_F(GraphicsTest, OverlayComesFromTheSourceThenThisFramesQuadsInOrder) {
    // The callback appends to the list it is given, and it stays registered for later frames.
    graphics->SetOverlaySource([](std::vector<ScreenQuad>& out) {
        ScreenQuad back;
        back.max = {540, 960};
        back.color = Color::Black();
        out.push_back(back);
    });
    ScreenQuad button;
    button.min = {100, 100};
    button.max = {200, 150};
    button.texture = 7;
    // Added before the frame runs, yet it comes second in the list: the source's quads go in
    // first, so a backdrop from the source precedes it.
    graphics->AddOverlayQuad(button);
    h.Frames(1);
    ASSERT_EQ(Null().Overlay().size(), 2u);
    EXPECT_EQ(Null().Overlay()[0].color, Color::Black());
    EXPECT_EQ(Null().Overlay()[1].texture, 7u);
    EXPECT_EQ(graphics->LastFrameStats().overlayQuads, 2);
    h.Frames(1);  // added quads last one frame; the source is asked every frame
    EXPECT_EQ(Null().Overlay().size(), 1u);
}

TEST_F(GraphicsTest, WithoutACameraOnlyTheOverlayIsDrawn) {
    MakeBox("box", {0, 0, 5}, MakeMaterial(ShaderKind::Lit));
    // The box is still active; it is the lack of any enabled camera that keeps it from being
    // drawn.
    camera->enabled = false;
    graphics->AddOverlayQuad(ScreenQuad{});
    h.Frames(1);
    EXPECT_TRUE(Null().Draws().empty());
    EXPECT_EQ(Null().Overlay().size(), 1u);
}

TEST_F(GraphicsTest, NullBackendRefusesScreenshotsWithALogLine) {
    graphics->RequestScreenshot("/tmp/never.png");
    h.Frames(1);
    EXPECT_FALSE(graphics->LastScreenshotWritten());
    EXPECT_TRUE(h.log.Contains("null graphics backend"));
    h.Frames(1);  // a request is for one frame only
    // True does not mean that a file was written. Nothing was requested for this frame, so nothing
    // failed; only a refused request turns the flag false.
    EXPECT_TRUE(graphics->LastScreenshotWritten());
}

TEST(Primitives, ClosedShapesFaceOutwardAndAreWellFormed) {
    struct Case {
        const char* name;
        Mesh mesh;
        Vector3 halfSize;
    };
    Case cases[] = {
        {"box", Primitives::Box({1, 2, 3}), {0.5f, 1, 1.5f}},
        {"rounded box", Primitives::RoundedBox({1, 1, 2}, 0.2f, 2), {0.5f, 0.5f, 1}},
        {"sphere", Primitives::Sphere(0.5f, 12, 8), {0.5f, 0.5f, 0.5f}},
        {"low-poly sphere", Primitives::SphereLowPoly(1), {0.8507f, 0.8507f, 0.8507f}},
        {"capsule", Primitives::Capsule(0.5f, 2, 12, 3), {0.5f, 1, 0.5f}},
        {"cylinder", Primitives::Cylinder(0.5f, 2, 8), {0.5f, 1, 0.5f}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh& m = c.mesh;
        ASSERT_TRUE(m.Validate());
        // Extents reach from the centre to the side, so they are half the size: the 1 by 2 by 3
        // box gives 0.5, 1, 1.5.
        const Vector3 size = m.GetBounds().extents;
        EXPECT_NEAR(size.x, c.halfSize.x, 0.02f);
        EXPECT_NEAR(size.y, c.halfSize.y, 0.02f);
        EXPECT_NEAR(size.z, c.halfSize.z, 0.02f);
        // Convex shapes round the origin: every normal points away from the centre,
        // and every triangle is wound as a front face seen from outside.
        int wrong = 0;
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                    d = m.positions[m.indices[i + 2]];
            Vector3 winding = glm::cross(b - a, d - a);
            Vector3 centroid = (a + b + d) / 3.0f;
            // With two corners in one place the cross product is nearly zero and has no usable
            // direction, so the test below would count the triangle as wrong.
            if (glm::length(winding) < 1e-9f) continue;  // degenerate pole triangles
            // The centroid serves as the outward direction, and a front face must have its cross
            // product pointing the other way. On the +z side, with a centroid of (0, 0, 0.5), that
            // means a negative z. Exactly zero counts as wrong too.
            if (glm::dot(winding, centroid) >= 0) ++wrong;
            if (glm::dot(m.normals[m.indices[i]], a) < 0) ++wrong;
        }
        // Mistakes are counted and checked once, so a bad shape gives one failure and not one per
        // triangle.
        EXPECT_EQ(wrong, 0);
    }
}

TEST(Primitives, FlatShapesFaceTheirSide) {
    Mesh plane = Primitives::Plane(4, 2, 3);
    // Three cells per side need 4 * 4 = 16 vertices and 3 * 3 * 2 = 18 triangles; the size of 4 by
    // 2 does not matter.
    EXPECT_EQ(plane.VertexCount(), 16);
    EXPECT_EQ(plane.TriangleCount(), 18);
    Mesh quad = Primitives::Quad(2, 1);
    struct Case {
        const Mesh* mesh;
        Vector3 facing;
    };
    // The plane faces up. The quad faces -z, which is towards a camera that looks along +z.
    for (Case c : {Case{&plane, {0, 1, 0}}, Case{&quad, {0, 0, -1}}}) {
        for (size_t i = 0; i < c.mesh->indices.size(); i += 3) {
            const auto& p = c.mesh->positions;
            Vector3 w = glm::cross(p[c.mesh->indices[i + 1]] - p[c.mesh->indices[i]],
                                   p[c.mesh->indices[i + 2]] - p[c.mesh->indices[i]]);
            // Front faces wind against their normal in this left-handed world.
            EXPECT_LT(glm::dot(w, c.facing), 0);
        }
    }
    Mesh cone = Primitives::Cone(0.5f, 1, 8);
    // The cone stands on y = 0 with its tip at the full height, unlike the closed shapes above,
    // which are centred on the origin.
    EXPECT_NEAR(cone.GetBounds().Max().y, 1, 1e-5f);
    EXPECT_NEAR(cone.GetBounds().Min().y, 0, 1e-5f);
}

TEST(Mesh, CopiesAndMovesAreNewMeshesToTheBackend) {
    // The tracker is static state of Mesh, so it has to be paired with the RemoveDestroyTracker
    // call below, or later tests would go on collecting ids.
    Mesh::AddDestroyTracker();  // as a GPU backend does
    std::vector<uint64_t> gone;
    Mesh a = Primitives::Box();
    Mesh b = a;
    EXPECT_NE(a.Id(), b.Id());
    const uint64_t bId = b.Id();
    Mesh c = std::move(b);
    // The moved-from b still exists and is destroyed later. If c had taken over its id, the end of
    // b would be reported under the id of a live mesh.
    EXPECT_NE(c.Id(), bId);
    // Drains ids left by temporaries made so far, so that the next call can return exactly one.
    Mesh::TakeDestroyedIds(gone);
    gone.clear();
    // Only the mesh that goes is reported, so a backend never frees a live mesh's buffers.
    uint64_t tempId;
    {
        Mesh temp = Primitives::Quad();
        tempId = temp.Id();
    }
    Mesh::TakeDestroyedIds(gone);
    ASSERT_EQ(gone.size(), 1u);
    EXPECT_EQ(gone[0], tempId);

    // Without a tracker nothing is kept: a headless run does not pile up ids.
    Mesh::RemoveDestroyTracker();
    { Mesh temp = Primitives::Quad(); }
    // Emptied first because the vector still holds the id taken above.
    gone.clear();
    Mesh::TakeDestroyedIds(gone);
    EXPECT_TRUE(gone.empty());
}

TEST(GraphicsWithoutRecords, AHeadlessRunThatRecordsNothingDrawsNothing) {
    testing_support::Harness h;
    GraphicsConfig config;
    // The null backend is still there, but frames are neither recorded nor counted in the
    // statistics.
    config.recordDraws = false;
    auto& graphics = h.world.AddSystem<Graphics>(config);
    auto& cam = h.world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    auto& box = h.world.CreateGameObject("box");
    box.transform().SetPosition({0, 0, 10});
    box.AddComponent<MeshFilter>().mesh = std::make_shared<Mesh>(Primitives::Box());
    box.AddComponent<MeshRenderer>().SetSharedMaterial(MakeMaterial(ShaderKind::Lit));
    Mesh mesh = Primitives::Box();
    Material material;
    Matrix4x4 ahead = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, 10));
    // Both ways of drawing are tried, a renderer and a direct call, and both boxes are in view, so
    // culling cannot be the reason for the empty result.
    Graphics::DrawMeshInstanced(mesh, material, &ahead, nullptr, 1);
    h.Frames(2);
    EXPECT_FALSE(Graphics::DrawsFrames());
    EXPECT_TRUE(graphics.Null()->Draws().empty());
    EXPECT_EQ(graphics.LastFrameStats().drawCalls, 0);
}

TEST_F(GraphicsTest, OpaqueDrawsKeepTheOrderTheirObjectsBecameActive) {
    auto lit = MakeMaterial(ShaderKind::Lit);
    GameObject* boxes[3] = {&MakeBox("a", {0, 0, 10}, lit), &MakeBox("b", {0, 0, 20}, lit),
                            &MakeBox("c", {0, 0, 30}, lit)};
    // Reduces a frame to the depths of its draws in order: {10, 30} reads as a, then c.
    auto order = [&] {
        std::vector<float> z;
        for (const auto& d : Null().Draws())
            z.push_back(d.matrices[0][3].z);
        return z;
    };
    boxes[1]->GetComponent<MeshRenderer>()->SetEnabled(false);
    h.Frames(1);
    EXPECT_EQ(order(), (std::vector<float>{10, 30}));
    // Switched back on, b is drawn in its old place; a re-activated object goes last.
    boxes[1]->GetComponent<MeshRenderer>()->SetEnabled(true);
    // Switching the object off and on moves it to the end even with no frame in between, so a, b,
    // c becomes b, c, a: depths 20, 30, 10.
    boxes[0]->SetActive(false);
    boxes[0]->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(order(), (std::vector<float>{20, 30, 10}));
    Destroy(*boxes[2]);
    h.Frames(2);
    // Destroying c leaves the other two in their order.
    EXPECT_EQ(order(), (std::vector<float>{20, 10}));
}
