/*
 * Checks the animator's clock and events together with the meshes that skinning produces from its
 * pose. A rig puts an Animator and a SkinnedMeshRenderer on one object; the tests choose a clip
 * with Play, move time on by calling Update directly or by stepping harness frames, and then look
 * at the events raised or at the mesh from BakeMesh. Poses are compared by the largest distance
 * between matching vertices.
 */
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"

#include "tests/engine/graphics/graphics_fixture.h"

using namespace engine;

namespace {

// Plain pointers to objects that the harness world owns, valid until the object is destroyed or
// the world ends.
struct Rig {
    GameObject* go;
    Animator* animator;
    SkinnedMeshRenderer* renderer;
};

// Starts no clip, so a fresh rig shows the bind pose until a test calls Play.
Rig MakeRig(testing_support::Harness& h, std::shared_ptr<const Mesh> mesh = Humanoid::LowPolyMesh()) {
    auto& go = h.world.CreateGameObject("person");
    auto& animator = go.AddComponent<Animator>();
    animator.controller = Humanoid::Animations();
    auto& renderer = go.AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = std::move(mesh);
    return {&go, &animator, &renderer};
}

// Walks the vertices of a and reads b at the same index, so b needs at least as many. An empty a
// gives 0.
float MaxDistance(const Mesh& a, const Mesh& b) {
    float d = 0;
    for (size_t i = 0; i < a.positions.size(); ++i)
        d = std::max(d, glm::length(a.positions[i] - b.positions[i]));
    return d;
}

}  // namespace

TEST_F(GraphicsTest, BossAttackRaisesHitAtItsTimeOncePerLoop) {
    Rig rig = MakeRig(h);
    ASSERT_TRUE(rig.animator->Play("bossattack"));
    std::vector<float> hits;
    rig.animator->onAnimationEvent.Add([&](const std::string& name) {
        if (name == "Hit") hits.push_back(rig.animator->Time());
    });
    int named = 0;
    // Called for the given event name alone and without arguments, while onAnimationEvent passes
    // on the name and leaves the filtering to the listener.
    rig.animator->AddEventHandler("Hit", [&] { ++named; });

    // Three loops of frames: each hit in the first frame at or past the hit time of its loop.
    h.Seconds(Humanoid::BOSS_ATTACK_LENGTH * 3 - 0.05);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(named, 3);
    for (int loop = 0; loop < 3; ++loop) {
        // The hit time counted from the start of the first loop. The event may come up to one
        // frame of 1/60 s late; 1e-4 allows for float rounding.
        float at = loop * Humanoid::BOSS_ATTACK_LENGTH + Humanoid::HIT_TIME;
        EXPECT_GE(hits[loop], at - 1e-4f);
        EXPECT_LT(hits[loop], at + 1.0f / 60 + 1e-4f);
    }
}

TEST_F(GraphicsTest, AnimationEventsOnLongStepsSpeedAndRestart) {
    Rig rig = MakeRig(h);
    int hits = 0;
    rig.animator->onAnimationEvent.Add([&](const std::string&) { ++hits; });
    rig.animator->Play("bossattack");

    // A single step over two and a half loops passes three hit times.
    rig.animator->Update(Humanoid::BOSS_ATTACK_LENGTH * 2.5f);
    EXPECT_EQ(hits, 3);
    // Normalized time counts whole loops as well and isn't wrapped back into 0 to 1.
    EXPECT_NEAR(rig.animator->NormalizedTime(), 2.5f, 1e-4f);

    // Restarting the clip and stopping just short of the hit raises nothing.
    hits = 0;
    rig.animator->Play("bossattack");
    rig.animator->Update(Humanoid::HIT_TIME - 0.01f);
    EXPECT_EQ(hits, 0);
    // At half speed the remaining 0.01 s of clip takes 0.02 s.
    rig.animator->SetSpeed(0.5f);
    // At half speed this advances the clip by 0.0075 s, short of the 0.01 s that is left. The next
    // 0.01 s adds 0.005 and passes the hit.
    rig.animator->Update(0.015f);
    EXPECT_EQ(hits, 0);
    rig.animator->Update(0.01f);
    EXPECT_EQ(hits, 1);
}

TEST_F(GraphicsTest, HandlerOfADestroyedOwnerIsNotCalled) {
    Rig rig = MakeRig(h);
    auto& listener = h.world.CreateGameObject("listener");
    int calls = 0;
    // The last argument ties the handler to the listener object; once that is destroyed, the
    // animator goes on playing but no longer calls it.
    rig.animator->AddEventHandler(
        "Hit", [&] { ++calls; }, &listener);
    rig.animator->Play("bossattack");
    rig.animator->Update(Humanoid::BOSS_ATTACK_LENGTH);
    EXPECT_EQ(calls, 1);
    Destroy(listener);
    h.Frames(1);
    rig.animator->Update(Humanoid::BOSS_ATTACK_LENGTH);
    EXPECT_EQ(calls, 1);
}

TEST_F(GraphicsTest, UnknownStateIsLoggedAndKeepsTheCurrentClip) {
    Rig rig = MakeRig(h);
    rig.animator->Play("playerrun");
    EXPECT_FALSE(rig.animator->Play("playerfly"));
    EXPECT_TRUE(h.log.Contains("playerfly"));
    EXPECT_EQ(rig.animator->CurrentState(), "playerrun");
}

TEST_F(GraphicsTest, EveryNamedClipExistsAndMovesTheBody) {
    const char* clips[] = {"playerswing", "playerrun", "playeridle", "playerwin",  "playerdeath",
                           "playerjump",  "enemyidle", "enemyrun",   "enemydance", "bossattack"};
    Rig rig = MakeRig(h, Humanoid::DetailedMesh());
    Mesh bind, posed;
    rig.renderer->BakeMesh(bind);  // no clip yet: the bind pose
    EXPECT_LT(MaxDistance(bind, *Humanoid::DetailedMesh()), 1e-5f);
    for (const char* name : clips) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(rig.animator->Play(name, 0.3f));
        // No Update runs between Play and this call, so baking has to work from the state that
        // Play has just set.
        rig.renderer->BakeMesh(posed);
        EXPECT_GT(MaxDistance(bind, posed), 0.02f);
    }
}

TEST_F(GraphicsTest, BakedPoseDiffersBetweenTwoMomentsAndKeepsItsStorage) {
    Rig rig = MakeRig(h);
    rig.animator->Play("playerrun");
    Mesh a, b;
    rig.renderer->BakeMesh(a);
    rig.animator->Update(0.15f);  // a quarter of the stride
    rig.renderer->BakeMesh(b);
    // ASSERT, because MaxDistance below indexes both meshes by the vertex count of the first.
    ASSERT_EQ(a.VertexCount(), b.VertexCount());
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_GT(MaxDistance(a, b), 0.05f);
    // Mid-stride the feet are off the ground but below the knees; the head stays on top.
    EXPECT_LT(b.GetBounds().Min().y, 0.2f);
    EXPECT_GT(b.GetBounds().Max().y, 0.9f);

    // The far stand-in takes the same pose: its feet leave the ground with the full mesh's.
    ASSERT_TRUE(b.lod);
    EXPECT_GT(MaxDistance(*a.lod, *b.lod), 0.05f);
    EXPECT_NEAR(b.lod->GetBounds().Min().y, b.GetBounds().Min().y, 0.05f);
    EXPECT_EQ(b.lodPixelHeight, Humanoid::FAR_PIXEL_HEIGHT);

    // Remembers the addresses after the first bake into b. The second bake must write into the
    // same buffers and the same far mesh, while the changed version still tells that the contents
    // are new.
    const Vector3* storage = b.positions.data();
    const Mesh* far = b.lod.get();
    const Vector3* farStorage = far->positions.data();
    const uint32_t version = b.Version();
    rig.animator->Update(0.15f);
    rig.renderer->BakeMesh(b);
    EXPECT_EQ(b.positions.data(), storage);
    EXPECT_EQ(b.lod.get(), far);
    EXPECT_EQ(b.lod->positions.data(), farStorage);
    EXPECT_NE(b.Version(), version);
}

TEST_F(GraphicsTest, DeathClipHoldsItsLastPose) {
    Rig rig = MakeRig(h);
    rig.animator->Play("playerdeath");
    rig.animator->Update(0.6f);
    Mesh end, later;
    rig.renderer->BakeMesh(end);
    // Far more time than before, yet the pose is the same: the clip had reached its end by 0.6 s
    // and doesn't loop.
    rig.animator->Update(2.0f);
    rig.renderer->BakeMesh(later);
    EXPECT_LT(MaxDistance(end, later), 1e-5f);
    // Lying down: the body is long along z and low.
    EXPECT_LT(end.GetBounds().Max().y, 0.5f);
}

TEST_F(GraphicsTest, SkinnedRendererDrawsTheAnimatedPoseEachFrame) {
    Rig rig = MakeRig(h);
    rig.go->transform().SetPosition({0, 0, 5});
    rig.animator->Play("enemydance");
    h.Frames(1);
    ASSERT_EQ(Null().Draws().size(), 1u);
    const Mesh* drawn = Null().Draws()[0].mesh;
    // Copied, because the renderer bakes later frames into the mesh that drawn points to; a
    // reference would end up compared with itself.
    std::vector<Vector3> first = drawn->positions;
    h.Frames(10);  // Graphics advanced the animator
    EXPECT_NE(drawn->positions, first);
    // Column 3 of a glm matrix holds the translation, so this is the z given to SetPosition.
    EXPECT_FLOAT_EQ(Null().Draws()[0].matrices[0][3].z, 5.0f);
}

TEST(Humanoid, LowPolyMeshFitsTheCrowdBudgetAndIsFullySkinned) {
    auto low = Humanoid::LowPolyMesh();
    EXPECT_LE(low->TriangleCount(), 24);
    EXPECT_TRUE(low->Validate());
    // One weight entry for each vertex and one bind pose for each bone of the skeleton.
    EXPECT_EQ(low->boneWeights.size(), low->positions.size());
    EXPECT_EQ(static_cast<int>(low->bindPoses.size()), Humanoid::GetSkeleton()->Count());
    auto detailed = Humanoid::DetailedMesh();
    EXPECT_TRUE(detailed->Validate());
    EXPECT_EQ(detailed->boneWeights.size(), detailed->positions.size());
    for (const auto& w : detailed->boneWeights)
        EXPECT_LT(w.bone0, Humanoid::BONE_COUNT);
    // The body stands on y = 0 and is about one unit tall.
    EXPECT_NEAR(low->GetBounds().Max().y, 1.0f, 0.05f);
    EXPECT_NEAR(low->GetBounds().Min().y, 0.0f, 0.01f);
}
