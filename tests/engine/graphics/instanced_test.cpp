#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/humanoid.h"
#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

namespace {

// Instance i sits at x = i and carries brightness i, so a record shows which person it holds.
InstancedBatch MakeCrowd(int people) {
    InstancedBatch batch;
    for (int i = 0; i < people; ++i) {
        float s = static_cast<float>(i);
        batch.Add(Vector3(s, 0, 10), 0, Vector3(1), Vector4(s, s, s, 0));
    }
    return batch;
}

}  // namespace

TEST_F(GraphicsTest, CrowdSplitsIntoDrawsOfAThousand) {
    struct Case {
        int people;
        std::vector<int> draws;
    };
    const Case cases[] = {{0, {}}, {1, {1}}, {1000, {1000}}, {1001, {1000, 1}}, {2000, {1000, 1000}}};
    const Mesh& mesh = *Humanoid::LowPolyMesh();
    Material material(ShaderKind::Lit, Color::Red());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.people);
        InstancedBatch crowd = MakeCrowd(c.people);
        crowd.Draw(mesh, material);
        h.Frames(1);
        auto draws = Null().Draws();
        ASSERT_EQ(draws.size(), c.draws.size());
        int first = 0;
        for (size_t d = 0; d < draws.size(); ++d) {
            EXPECT_EQ(draws[d].instanceCount, c.draws[d]);
            EXPECT_EQ(draws[d].material, &material);
            EXPECT_EQ(draws[d].meshId, mesh.Id());
            // The first person of each batch is the one after the last of the previous batch.
            EXPECT_FLOAT_EQ(draws[d].matrices.front()[3].x, static_cast<float>(first));
            EXPECT_FLOAT_EQ(draws[d].instanceValues.front().x, static_cast<float>(first));
            EXPECT_FLOAT_EQ(draws[d].instanceValues.back().w, 0.0f);
            first += c.draws[d];
        }
        EXPECT_EQ(graphics->LastFrameStats().instances, c.people);
        EXPECT_EQ(graphics->LastFrameStats().triangles, c.people * mesh.TriangleCount());
    }
}

TEST_F(GraphicsTest, OneCallOverTheLimitDrawsTheFirstThousandAndSaysSo) {
    std::vector<Matrix4x4> matrices(1001, Matrix4x4(1.0f));
    Mesh mesh = Primitives::Box();
    Material material;
    Graphics::DrawMeshInstanced(mesh, material, matrices.data(), nullptr, 1001);
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    EXPECT_EQ(Null().Draws()[0].instanceCount, 1000);
    EXPECT_TRUE(h.log.Contains("1001 instances"));
}

TEST_F(GraphicsTest, InstanceDataIsCopiedAtTheCall) {
    // The crowd code refills its arrays right after drawing; the frame must show what was sent.
    Mesh mesh = Primitives::Box();
    Material material;
    std::vector<Matrix4x4> matrices(3, Matrix4x4(1.0f));
    std::vector<Vector4> values(3, Vector4(2, 2, 2, 0));
    Graphics::DrawMeshInstanced(mesh, material, matrices.data(), values.data(), 3);
    matrices[0][3].x = 99;
    values[0] = Vector4(0);
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    EXPECT_FLOAT_EQ(Null().Draws()[0].matrices[0][3].x, 0.0f);
    EXPECT_FLOAT_EQ(Null().Draws()[0].instanceValues[0].x, 2.0f);
    // Nothing carries over into the next frame.
    h.Frames(1);
    EXPECT_TRUE(Null().Draws().empty());
}

TEST(InstancedBatch, YawInstanceMatchesTranslateRotateScale) {
    InstancedBatch batch;
    const Vector3 p(1, 2, 3), s(0.5f, 2, 1.5f);
    for (float yaw : {0.0f, 37.0f, -120.0f, 270.0f}) {
        SCOPED_TRACE(yaw);
        batch.Clear();
        batch.Add(p, yaw, s);
        Matrix4x4 expected = glm::translate(Matrix4x4(1.0f), p) * glm::mat4_cast(EulerDegrees({0, yaw, 0})) *
                             glm::scale(Matrix4x4(1.0f), s);
        for (int c = 0; c < 4; ++c) {
            for (int r = 0; r < 4; ++r)
                EXPECT_NEAR(batch.Matrices(0)[0][c][r], expected[c][r], 1e-5f);
        }
    }
}

TEST(InstancedBatch, ClearKeepsItsStorage) {
    InstancedBatch batch(1000, 2000);
    for (int i = 0; i < 2000; ++i)
        batch.Add(Matrix4x4(1.0f));
    const Matrix4x4* before = batch.Matrices(0);
    batch.Clear();
    for (int i = 0; i < 2000; ++i)
        batch.Add(Matrix4x4(1.0f));
    EXPECT_EQ(batch.Matrices(0), before);
    EXPECT_EQ(batch.BatchCount(), 2);
    EXPECT_EQ(batch.CountInBatch(1), 1000);
    EXPECT_EQ(batch.CountInBatch(2), 0);
}
