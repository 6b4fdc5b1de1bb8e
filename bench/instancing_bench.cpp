// The crowd's instanced drawing: filling one pose group's batches for 200 and
// 2000 people (bake plus records), and whole headless frames in which the
// group fills, builds its matrices and draws.

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "crowd/person.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/humanoid.h"
#include "render/color_scaling.h"
#include "render/instancing_group.h"
#include "tests/support/harness.h"

namespace {

// People records as the pool makes them, each a root object with a mesh child.
struct Crowd {
    // Deques, because adding at the end never moves the elements already there. The list and each
    // record keep pointers into them, which a growing vector would leave dangling.
    std::deque<ColorScaling> brightness;
    std::deque<Person> records;
    std::vector<Person*> list;

    explicit Crowd(int n) {
        for (int i = 0; i < n; ++i) {
            auto& go = engine::CreateGameObject("Person");
            const float f = static_cast<float>(i);
            // Rows of 40 with a slowly rising z: person 85 stands at x = 5, z = 2.125. Position
            // and turn vary with i, so the baked transforms differ from person to person.
            go.transform().SetPosition({static_cast<float>(i % 40), 0, f / 40});
            go.transform().SetRotation(engine::EulerDegrees({3, f * 7, 1}));
            auto& mesh = engine::CreateGameObject("Mesh", &go.transform());
            // Every 50th person gets 2 and the others 0, which makes 4 such people in 200 and 40
            // in 2000.
            brightness.emplace_back(i % 50 == 0 ? 2.0f : 0.0f);
            Person& p = records.emplace_back();
            p.gameObject = &go;
            p.transform = &go.transform();
            p.meshTransform = &mesh.transform();
            p.colorScaling = &brightness.back();
            list.push_back(&p);
        }
    }
};

// Builds a group whose pose comes from a child template with an animator and a skinned mesh. Init
// is called last, once the mesh, materials and outline flag are set.
InstancingGroup& MakeGroup(bool outline) {
    auto& go = engine::CreateGameObject("Swing");
    auto& templ = engine::CreateGameObject("Swing template", &go.transform());
    auto& animator = templ.AddComponent<engine::Animator>();
    animator.controller = engine::Humanoid::Animations();
    animator.Play("playerswing");
    auto& skinned = templ.AddComponent<engine::SkinnedMeshRenderer>();
    skinned.sharedMesh = engine::Humanoid::LowPolyMesh();
    // The template only supplies the pose, so its own renderer is off and it is not drawn as an
    // extra person.
    skinned.SetEnabled(false);
    auto& group = go.AddComponent<InstancingGroup>();
    group.skinnedMesh = &skinned;
    group.objMat = engine::MakeMaterial(engine::ShaderKind::Lit, engine::Color::Blue(), "Person");
    group.useOutline = outline;
    group.outlineMaterial =
        engine::MakeMaterial(engine::ShaderKind::Outline, engine::Color::Black(), "Outline");
    group.Init();
    return group;
}

// range(0) people; range(1) = 1 adds the outline pass's records.
void BM_GroupSetBatches(benchmark::State& state) {
    // Declared before the crowd, so the world exists when the people are created in it.
    testing_support::Harness h;
    Crowd crowd(static_cast<int>(state.range(0)));
    InstancingGroup& group = MakeGroup(state.range(1) != 0);
    group.doInstancing = false;  // only the calls below fill it
    group.AddGroup(crowd.list);
    for (auto _ : state) {
        group.SetBatches();
        benchmark::DoNotOptimize(group.batches[0].data());
    }
    // Reports 1 or 2 by whether the second batch holds anything, which shows if the crowd spilled
    // over from the first.
    state.counters["batches"] = static_cast<double>(group.batches[1].empty() ? 1 : 2);
    state.counters["people"] = group.InstanceCount();
}
// The first two runs show how the cost grows with ten times the people; the last two differ only
// in the outline.
BENCHMARK(BM_GroupSetBatches)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

// One headless frame with the group drawing through the null backend.
void BM_FrameWithGroup(benchmark::State& state) {
    testing_support::Harness h;
    auto& graphics = h.world.AddSystem<engine::Graphics>();
    auto& cam = engine::CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<engine::Camera>();
    Crowd crowd(static_cast<int>(state.range(0)));
    InstancingGroup& group = MakeGroup(state.range(1) != 0);
    group.AddGroup(crowd.list);
    // These frames run before the timed loop, so first-frame work such as start-up is left out of
    // the result.
    h.Frames(3);
    for (auto _ : state)
        h.world.StepFrame(1.0 / 60);
    // Both counters describe the last frame alone, not a sum over the run, so they don't depend on
    // the number of iterations.
    state.counters["draws"] = graphics.LastFrameStats().drawCalls;
    state.counters["instances"] = graphics.LastFrameStats().instances;
}
// The same sizes as the batch benchmark, so the filling can be set against the whole frame.
BENCHMARK(BM_FrameWithGroup)->Args({200, 0})->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace
