/*
 * Tests the meshes built for ropes and lines. The first tests call the tube builder directly and
 * check its vertex layout, radius, normals and degenerate input. The others go through renderer
 * components, stepping frames and comparing the built mesh with the draws recorded by the null
 * device.
 */
#include "engine/graphics/line_renderer.h"
#include "engine/graphics/tube_renderer.h"

#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

namespace {
// Points along a parabola from x = 0 to 10 that hangs sag below its ends at the middle: n = 3, sag
// = 2 gives y = 0, -2, 0. n must be at least 2, since n = 1 divides 0 by 0.
std::vector<Vector3> Sagging(int n, float sag) {
    std::vector<Vector3> p;
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / (n - 1);
        p.push_back({t * 10, -sag * 4 * t * (1 - t), 5});
    }
    return p;
}
}  // namespace

TEST(Tube, RingsAroundEveryPointAtTheRadius) {
    struct Case {
        int points, sides;
    };
    for (Case c : {Case{2, 3}, Case{8, 6}, Case{40, 8}}) {
        SCOPED_TRACE(testing::Message() << c.points << " points, " << c.sides << " sides");
        std::vector<Vector3> line = Sagging(c.points, 2);
        Mesh tube;
        BuildTube(line, 0.1f, c.sides, tube);
        // Each ring has one vertex more than it has sides, as the seam vertex is there twice. With
        // 2 points and 3 sides that is 2 * 4 = 8 vertices and 1 * 3 * 2 = 6 triangles.
        EXPECT_EQ(tube.VertexCount(), c.points * (c.sides + 1));
        EXPECT_EQ(tube.TriangleCount(), (c.points - 1) * c.sides * 2);
        EXPECT_TRUE(tube.Validate());
        for (int i = 0; i < c.points; ++i) {
            for (int s = 0; s <= c.sides; ++s) {
                // Vertices are stored ring after ring: with 6 sides, point 2 and side 1 give 2 * 7
                // + 1 = 15.
                const size_t k = static_cast<size_t>(i) * (c.sides + 1) + s;
                EXPECT_NEAR(glm::length(tube.positions[k] - line[i]), 0.1f, 1e-5f);
                // Normals point away from the rope's axis.
                EXPECT_GT(glm::dot(tube.normals[k], tube.positions[k] - line[i]), 0);
            }
        }
    }
}

TEST(Tube, FewerThanTwoPointsGiveAnEmptyMesh) {
    Mesh tube;
    BuildTube({}, 0.1f, 6, tube);
    EXPECT_EQ(tube.VertexCount(), 0);
    // The same mesh is passed again, so each build has to replace what the last one left.
    BuildTube({{1, 2, 3}}, 0.1f, 6, tube);
    EXPECT_TRUE(tube.indices.empty());
    // Repeated points (a rope bunched up) do not give NaNs.
    BuildTube({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, 0.1f, 6, tube);
    for (const auto& p : tube.positions)
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y) || std::isnan(p.z));
}

TEST_F(GraphicsTest, RopeTubeIsRebuiltInPlaceEveryFrame) {
    auto& rope = h.world.CreateGameObject("Rope");
    auto& tube = rope.AddComponent<TubeRenderer>();
    tube.SetSharedMaterial(MakeMaterial(ShaderKind::Lit, Color{0.9f, 0.7f, 0.2f, 1}));
    tube.SetPoints(Sagging(30, 1));
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    const uint64_t id = Null().Draws()[0].meshId;
    // Addresses are taken after the first build; finding them unchanged at the end shows that the
    // later builds reused the same buffers. The point count stays at 30, so nothing has to grow.
    const Vector3* storage = tube.TubeMesh().positions.data();
    const uint32_t* indexStorage = tube.TubeMesh().indices.data();
    uint32_t version = tube.TubeMesh().Version();
    for (int f = 0; f < 5; ++f) {
        tube.SetPoints(Sagging(30, 1 + 0.3f * f));
        h.Frames(1);
        ASSERT_EQ(Null().Draws().size(), 1u);
        EXPECT_EQ(Null().Draws()[0].meshId, id);
        // The extra parentheses keep the macro from splitting the braced colour at its commas.
        EXPECT_EQ(Null().Draws()[0].color, (Color{0.9f, 0.7f, 0.2f, 1}));
        EXPECT_GT(tube.TubeMesh().Version(), version);
        version = tube.TubeMesh().Version();
    }
    EXPECT_EQ(tube.TubeMesh().positions.data(), storage);
    EXPECT_EQ(tube.TubeMesh().indices.data(), indexStorage);
    // 30 rings of 6 sides plus the seam vertex.
    EXPECT_EQ(tube.TubeMesh().VertexCount(), 30 * 7);
}

TEST_F(GraphicsTest, LineFacesTheCameraWithItsWidth) {
    auto& go = h.world.CreateGameObject("Line");
    auto& line = go.AddComponent<LineRenderer>();
    line.positions = {{-1, 0, 10}, {1, 0, 10}};
    line.SetWidth(0.5f);
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    const Mesh& m = line.BuiltMesh();
    ASSERT_EQ(m.VertexCount(), 4);
    // The strip spreads across the view (in y), not towards the camera (in z).
    EXPECT_NEAR(m.GetBounds().Size().y, 0.5f, 1e-5f);
    EXPECT_NEAR(m.GetBounds().Size().z, 0.0f, 1e-5f);
    // No material was set, so this is the shader a line gets by default.
    EXPECT_EQ(Null().Draws()[0].shader, ShaderKind::Transparent);
}
