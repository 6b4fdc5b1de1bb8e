/*
 * Measures heap use of a frame that redraws an instanced crowd, a rope and particles. A behaviour
 * bakes the animated template's pose each Update, fills two instanced batches with it and feeds
 * new points to the rope. The test wires these together, runs frames until the buffers stop
 * growing, and only then counts allocations.
 */
#include "engine/graphics/animator.h"
#include "engine/graphics/humanoid.h"
#include "engine/graphics/particle_system.h"
#include "engine/graphics/tube_renderer.h"
#include "tests/engine/graphics/graphics_fixture.h"
#include "tests/support/harness_allocations.h"

using namespace engine;

namespace {

class CrowdDrawer : public Behaviour {
public:
    SkinnedMeshRenderer* pose = nullptr;
    TubeRenderer* rope = nullptr;
    Material body{ShaderKind::Lit, Color::Blue()};
    Material edge{ShaderKind::Outline, Color::Black()};
    void Update() override {
        // The mesh, both batches and the point array are members, so their storage carries over
        // from frame to frame; locals that own heap memory would allocate here each time.
        pose->BakeMesh(baked);
        main.Clear();
        outline.Clear();
        const float t = static_cast<float>(Time::Now());
        for (int i = 0; i < 2000; ++i) {
            // A grid 40 wide and 50 deep that slides along z: i = 85 gives column 85 % 40 = 5 and,
            // by integer division, row 85 / 40 = 2.
            Vector3 p(static_cast<float>(i % 40), 0, static_cast<float>(i / 40) + t);
            main.Add(p, t * 10, Vector3(1), Vector4(i % 7 == 0 ? 2.0f : 0.0f));
            outline.Add(p, t * 10, Vector3(1.16f, 1.02f, 1.13f));
        }
        main.Draw(baked, body);
        outline.Draw(baked, edge, false);
        for (int i = 0; i < 30; ++i)
            points[i] = Vector3(i * 0.3f, -std::sin(t + i * 0.1f), 5);
        rope->SetPoints(points, 30);
    }

private:
    Mesh baked{"pose"};
    InstancedBatch main, outline;
    Vector3 points[30];
};

}  // namespace

// The crowd, the rope and particles are redrawn every frame; once their
// buffers have grown, a frame must not touch the heap.
TEST_F(GraphicsTest, SteadyFrameWithCrowdRopeAndSparksAllocatesNothing) {
    auto& templ = h.world.CreateGameObject("template");
    auto& animator = templ.AddComponent<Animator>();
    animator.controller = Humanoid::Animations();
    animator.Play("playerswing");
    auto& skinned = templ.AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = Humanoid::LowPolyMesh();
    skinned.SetSharedMaterial(MakeMaterial(ShaderKind::Lit));
    auto& rope = h.world.CreateGameObject("rope").AddComponent<TubeRenderer>();
    auto& sparks = h.world.CreateGameObject("sparks").AddComponent<ParticleSystem>();
    sparks.rateOverTime = 60;
    sparks.startLifetime = 0.5f;
    auto& drawer = h.world.CreateGameObject("crowd").AddComponent<CrowdDrawer>();
    // Update dereferences both pointers without a check, so they must be set before the first
    // frame.
    drawer.pose = &skinned;
    drawer.rope = &rope;

    h.Frames(120);  // warm up: particle count and every buffer at their steady size
    {
        // Created after the warm-up, so the growth of the first frames is not counted.
        testing_support::AllocationCounter counter;
        h.Frames(30);
        EXPECT_EQ(counter.Count(), 0);
    }
    EXPECT_EQ(graphics->LastFrameStats().drawCalls, 4 + 1 + 1 + 1);
}
