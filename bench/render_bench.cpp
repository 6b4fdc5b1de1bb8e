// Crowd drawing costs: building the instance batches for 2000 people, baking
// the shared pose, and a whole frame drawing them with outlines, headless and
// in the window (run that one under xvfb-run for the software GL figure).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/graphics/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/humanoid.h"
#include "tests/support/harness.h"

using namespace engine;

namespace {

// Input for one instance. FillBatches reduces rotation to a yaw, so any tilt stored here never
// reaches a batch.
struct Person {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    float brightness;
};

// Everything derives from the index, so each run builds the same crowd. x stays within -5 to 5 and
// z grows by 0.01 per person, so 2000 people end at z = 19.99.
std::vector<Person> MakePeople(int n) {
    std::vector<Person> people;
    for (int i = 0; i < n; ++i) {
        float f = static_cast<float>(i);
        // The 3 and 1 degree tilts give FillBatches rotations that are not pure yaw. Every
        // fiftieth person gets brightness 2, starting with the first: 4 of 200.
        people.push_back({{std::sin(f) * 5, 0, f * 0.01f},
                          EulerDegrees({3, f * 7, 1}),
                          Vector3(1),
                          i % 50 == 0 ? 2.0f : 0.0f});
    }
    return people;
}

// What the crowd renderer does per frame: yaw only, mesh scale, brightness, and
// the outline pass's enlarged copies.
void FillBatches(const std::vector<Person>& people, InstancedBatch& main, InstancedBatch* outline) {
    // Callers reuse the same batches for every fill, so without clearing the crowd would grow by
    // its full size each time.
    main.Clear();
    if (outline) outline->Clear();
    for (const Person& p : people) {
        // Turning the forward axis and taking atan2(x, z) leaves only the heading: facing +z gives
        // 0 degrees, facing +x gives 90.
        const Vector3 fwd = p.rotation * Vector3(0, 0, 1);
        const float yaw = std::atan2(fwd.x, fwd.z) * Mathf::Rad2Deg;
        const float s = p.brightness;
        main.Add(p.position, yaw, p.scale, Vector4(s, s, s, 0));
        // The growth is added, not multiplied: a scale of 1 becomes 1.16, 1.02, 1.13. Position and
        // yaw match the body's, so the copy surrounds it.
        if (outline) outline->Add(p.position, yaw, p.scale + Vector3(0.16f, 0.02f, 0.13f));
    }
}

// range(0) people; range(1) = 1 also fills the outline pass's batches.
void BM_BuildCrowdBatches(benchmark::State& state) {
    const auto people = MakePeople(static_cast<int>(state.range(0)));
    const bool withOutline = state.range(1) != 0;
    InstancedBatch main, outline;
    for (auto _ : state) {
        FillBatches(people, main, withOutline ? &outline : nullptr);
        // Makes the filled matrices count as used, so the optimizer cannot discard the work being
        // timed.
        benchmark::DoNotOptimize(main.Matrices(0));
        benchmark::DoNotOptimize(outline.Matrices(0));
    }
    state.counters["batches"] = main.BatchCount();
}
BENCHMARK(BM_BuildCrowdBatches)
    ->Args({200, 0})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_BakeLowPolyPose(benchmark::State& state) {
    testing_support::Harness h;
    auto& go = h.world.CreateGameObject("template");
    auto& animator = go.AddComponent<Animator>();
    animator.controller = Humanoid::Animations();
    animator.Play("playerrun");
    auto& skinned = go.AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = Humanoid::LowPolyMesh();
    Mesh baked;
    for (auto _ : state) {
        // No world frame is stepped in the loop, so the animator is advanced by hand. The timing
        // therefore covers the animation update as well as the bake.
        animator.Update(1.0f / 60);
        skinned.BakeMesh(baked);
        benchmark::DoNotOptimize(baked.positions.data());
    }
}
BENCHMARK(BM_BakeLowPolyPose)->Unit(benchmark::kMicrosecond);

// Update dereferences pose without a check, so it must be set before the first frame; MakeCrowd
// does that. people stays empty until the caller fills it.
class CrowdDrawer : public Behaviour {
public:
    std::vector<Person> people;
    SkinnedMeshRenderer* pose = nullptr;
    bool withOutline = true;
    Material body{ShaderKind::Lit, Color::Blue()};
    Material edge{ShaderKind::Outline, Color::Black()};
    void Awake() override { edge.SetFloat("_OutlineWidth", 0.02f); }
    void Update() override {
        // One bake per frame serves every person, so this cost does not grow with the crowd; only
        // the batch filling and drawing do.
        pose->BakeMesh(baked);
        FillBatches(people, main, withOutline ? &outline : nullptr);
        main.Draw(baked, body);
        if (withOutline) outline.Draw(baked, edge, false);
    }

private:
    Mesh baked{"pose"};
    InstancedBatch main, outline;
};

// The drawer and the hidden animated template whose pose it bakes.
CrowdDrawer& MakeCrowd(World& world, const char* clip) {
    auto& templ = world.CreateGameObject("template");
    auto& animator = templ.AddComponent<Animator>();
    animator.controller = Humanoid::Animations();
    animator.Play(clip);
    auto& skinned = templ.AddComponent<SkinnedMeshRenderer>();
    skinned.sharedMesh = Humanoid::LowPolyMesh();
    // The drawer still calls BakeMesh on this disabled renderer itself, every Update.
    skinned.SetEnabled(false);
    auto& drawer = world.CreateGameObject("crowd").AddComponent<CrowdDrawer>();
    drawer.pose = &skinned;
    return drawer;
}

void BM_NullFrameWithCrowd(benchmark::State& state) {
    testing_support::Harness h;
    auto& graphics = h.world.AddSystem<Graphics>();
    auto& cam = h.world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>();
    CrowdDrawer& drawer = MakeCrowd(h.world, "playerswing");
    drawer.people = MakePeople(static_cast<int>(state.range(0)));
    // Three untimed frames keep first-frame work out of the measurement.
    h.Frames(3);
    for (auto _ : state)
        h.world.StepFrame(1.0 / 60);
    // Read after the loop, so this and the triangle count describe the last frame, not a sum over
    // the run.
    state.counters["draws"] = graphics.LastFrameStats().drawCalls;
    state.counters["triangles"] = graphics.LastFrameStats().triangles;
}
BENCHMARK(BM_NullFrameWithCrowd)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// A crowd on the ground in front of the camera, its rows widening with the
// distance so that everyone is in view, every tenth row brighter.
std::vector<Person> CrowdInView(int n) {
    std::vector<Person> people;
    // Rows are added until n people stand, so the last row may be cut short.
    for (int row = 0; static_cast<int>(people.size()) < n; ++row) {
        const float z = row * 0.6f;
        // Width grows in proportion to z + 9, nearly the distance from the camera at z = -10. Row
        // 10 has z = 6: 0.55 * 15 / 0.45 = 18.3, so 18 people, centred from x = -3.825 to 3.825.
        const int columns = std::max(1, static_cast<int>(0.55f * (z + 9.0f) / 0.45f));
        for (int c = 0; c < columns && static_cast<int>(people.size()) < n; ++c)
            people.push_back({{(c - (columns - 1) * 0.5f) * 0.45f, 0, z},
                              Quaternion(1, 0, 0, 0),
                              Vector3(1),
                              row % 10 == 0 ? 2.0f : 0.0f});
    }
    return people;
}

// range(0) people, range(1) = 1 with the outline pass; 540x960 like a phone.
void BM_WindowFrameWithCrowd(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    testing_support::Harness h;
    GraphicsConfig config;
    config.headless = false;
    auto& graphics = h.world.AddSystem<Graphics>(config);
    // Graphics can end up headless even though a window was requested; skipping keeps such a run
    // from reporting a windowed figure.
    if (graphics.IsHeadless()) {
        state.SkipWithError("no window could be opened");
        return;
    }
    auto& cam = h.world.CreateGameObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<Camera>().backgroundColor = Color{0.55f, 0.75f, 0.95f, 1};
    cam.transform().SetPosition({0, 6, -10});
    cam.transform().LookAt({0, 0, 8});
    h.world.CreateGameObject("Sun").AddComponent<Light>().transform().SetEulerAngles({50, -30, 0});
    CrowdDrawer& drawer = MakeCrowd(h.world, "playerrun");
    drawer.people = CrowdInView(static_cast<int>(state.range(0)));
    drawer.withOutline = state.range(1) != 0;
    h.Frames(10);
    for (auto _ : state)
        h.world.StepFrame(1.0 / 60);
    // kIsRate divides the iterations by the elapsed time, which UseRealTime below makes wall time:
    // 600 frames in 3 seconds report 200.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = graphics.LastFrameStats().drawCalls;
    state.counters["triangles"] = graphics.LastFrameStats().triangles;
}
// The two runs with 2000 people differ only in the outline pass, so their difference is its cost.
BENCHMARK(BM_WindowFrameWithCrowd)
    ->Args({200, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
