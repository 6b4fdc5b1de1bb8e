// Frame cost of the object model: Update dispatch over many behaviours.
#include <benchmark/benchmark.h>

#include "engine/core/world.h"

namespace {

// Does one addition per Update, so the time measured is mostly the cost of reaching each
// behaviour.
class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void Update() override { angle += engine::Time::DeltaTime(); }
};

void BM_UpdateDispatch(benchmark::State& state) {
    engine::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::CreateGameObject("s").AddComponent<Spinner>();
    world.StepFrame(1.0 / 60);  // Start runs in the first frame
    for (auto _ : state) world.StepFrame(1.0 / 60);
    state.SetItemsProcessed(state.iterations() * n);
}
// The run with 0 objects gives the cost of a bare frame, to compare with the run with 2000.
BENCHMARK(BM_UpdateDispatch)->Arg(0)->Arg(2000);

// Times the liveness test of 2000 references whose objects all stay alive.
void BM_RefResolve(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Ref<Spinner>> refs;
    for (int i = 0; i < 2000; ++i) refs.emplace_back(&engine::CreateGameObject("s").AddComponent<Spinner>());
    for (auto _ : state) {
        int alive = 0;
        for (auto& r : refs) alive += r ? 1 : 0;
        // Uses the count, so the optimizer can't drop the loop that produces it.
        benchmark::DoNotOptimize(alive);
    }
}
BENCHMARK(BM_RefResolve);

}  // namespace
