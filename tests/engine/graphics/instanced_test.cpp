#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/humanoid.h"
#include "engine/graphics/instance_lod.h"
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

// What the pixel-drawing backend does with a crowd draw: people out of view
// are dropped, small ones get the stand-in, the rest keep the full mesh and
// their own brightness.
TEST(InstanceSplitTest, DropsUnseenAndSendsSmallPeopleToTheStandIn) {
    const Mesh& person = *Humanoid::LowPolyMesh();
    ASSERT_TRUE(person.lod);
    ASSERT_LT(person.lod->TriangleCount(), person.TriangleCount());
    const Matrix4x4 view = glm::lookAt(Vector3(0, 1, -10), Vector3(0, 1, 0), Vector3(0, 1, 0));
    const Matrix4x4 perspective = glm::perspective(glm::radians(60.0f), 540.0f / 960.0f, 0.3f, 1000.0f);
    const Matrix4x4 ortho = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.3f, 1000.0f);
    // One unit covers 831 pixels at distance one: a person is 48 pixels tall some 17 units away.
    struct Case {
        const char* what;
        Vector3 at;
        float scale;
        bool orthographic;
        int full, far;
    };
    const Case cases[] = {
        {"near, in view", {0, 0, 0}, 1, false, 1, 0},
        {"far, in view", {0, 0, 40}, 1, false, 0, 1},
        {"far but made big", {0, 0, 40}, 4, false, 1, 0},
        {"behind the camera", {0, 0, -20}, 1, false, 0, 0},
        {"beside the view", {30, 0, 0}, 1, false, 0, 0},
        {"far in an orthographic view", {0, 0, 40}, 1, true, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const InstanceView v =
            InstanceView::From(view, c.orthographic ? ortho : perspective, {0, 1, -10}, 960);
        const Matrix4x4 m = glm::scale(glm::translate(Matrix4x4(1.0f), c.at), Vector3(c.scale));
        Matrix4x4 outM;
        Vector4 outV;
        const InstanceSplit split = SplitInstances(v, person, &m, nullptr, 1, &outM, &outV);
        EXPECT_EQ(split.full, c.full);
        EXPECT_EQ(split.far, c.far);
    }

    // A mixed crowd keeps each person's matrix and value together; the full ones keep their order.
    const InstanceView v = InstanceView::From(view, perspective, {0, 1, -10}, 960);
    const Vector3 places[] = {{0, 0, 0}, {0, 0, 40}, {0, 0, -20}, {1, 0, 2}, {0, 0, 60}};
    std::vector<Matrix4x4> in;
    std::vector<Vector4> values;
    for (int i = 0; i < 5; ++i) {
        in.push_back(glm::translate(Matrix4x4(1.0f), places[i]));
        values.emplace_back(static_cast<float>(i));
    }
    std::vector<Matrix4x4> outM(5);
    std::vector<Vector4> outV(5);
    const InstanceSplit split =
        SplitInstances(v, person, in.data(), values.data(), 5, outM.data(), outV.data());
    ASSERT_EQ(split.full, 2);
    ASSERT_EQ(split.far, 2);
    EXPECT_EQ(split.Culled(5), 1);
    EXPECT_EQ(outV[0].x, 0.0f);
    EXPECT_EQ(outV[1].x, 3.0f);
    for (int slot : {0, 1, 3, 4}) {
        const int who = static_cast<int>(outV[slot].x);
        EXPECT_EQ(Vector3(outM[slot][3]), places[who]) << "slot " << slot;
    }
    EXPECT_EQ(std::min(outV[3].x, outV[4].x), 1.0f);
    EXPECT_EQ(std::max(outV[3].x, outV[4].x), 4.0f);

    // A mesh without a stand-in is only culled.
    const Mesh box = Primitives::Box();
    const Matrix4x4 farBox = glm::translate(Matrix4x4(1.0f), Vector3(0, 0, 200));
    EXPECT_EQ(SplitInstances(v, box, &farBox, nullptr, 1, outM.data(), nullptr).full, 1);
}

// The window backend sends crowd instances packed; the packed form must place
// every vertex where the matrix would, and anything else keeps the matrix.
TEST(InstancePackTest, YawAndScaleInstancesPackExactlyAndOthersDoNot) {
    InstancedBatch crowd;
    crowd.Add(Vector3(3, -4, 10), 35, Vector3(1.16f, 1.02f, 1.13f));
    crowd.Add(Vector3(-2, 0, 7), -120, Vector3(2));
    std::vector<Vector4> packed;
    ASSERT_TRUE(PackYawScale(crowd.Matrices(0), 2, packed));
    ASSERT_EQ(packed.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        const Vector4 xz = packed[2 * i], ty = packed[2 * i + 1];
        for (const Vector3& p : {Vector3(0.2f, 0.9f, -0.1f), Vector3(-0.3f, 0.0f, 0.4f)}) {
            const Vector3 want = Vector3(crowd.Matrices(0)[i] * Vector4(p, 1));
            const Vector3 got(xz.x * p.x + xz.z * p.z + ty.x, ty.w * p.y + ty.y,
                              xz.y * p.x + xz.w * p.z + ty.z);
            EXPECT_NEAR(glm::length(got - want), 0, 1e-5f) << "instance " << i;
        }
    }
    const Matrix4x4 pitched = glm::rotate(Matrix4x4(1.0f), 0.3f, Vector3(1, 0, 0));
    EXPECT_FALSE(PackYawScale(&pitched, 1, packed));
}
