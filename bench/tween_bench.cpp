// Cost of stepping many live tweens (endless yoyo loops, as idle UI and props run them), and of
// making and killing tweens each frame on top of that load.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/tweens.h"

namespace {

using namespace engine;

constexpr int LIVE_TWEENS = 6000;
constexpr float FRAME = 1.0f / 60.0f;

enum class Mix { Floats, Vectors, Both };

// Values live in the vectors the caller keeps; durations vary so cycles end on different frames.
void MakeYoyos(Mix mix, std::vector<float>& floats, std::vector<Vector3>& vectors) {
    TweenManager::Get().Reset();
    floats.assign(LIVE_TWEENS, 0.0f);
    vectors.assign(LIVE_TWEENS, Vector3(0));
    for (int i = 0; i < LIVE_TWEENS; ++i) {
        float seconds = 0.5f + static_cast<float>(i % 97) * 0.01f;
        bool vector = mix == Mix::Vectors || (mix == Mix::Both && i % 2 == 1);
        if (vector) {
            Vector3* v = &vectors[i];
            Tweens::To([v] { return *v; }, [v](Vector3 x) { *v = x; }, Vector3(1, 2, 3), seconds)
                ->SetEase(Ease::InOutSine)
                ->SetLoops(-1, LoopType::Yoyo);
        } else {
            float* f = &floats[i];
            Tweens::To([f] { return *f; }, [f](float x) { *f = x; }, 1.0f, seconds)
                ->SetEase(Ease::OutQuad)
                ->SetLoops(-1, LoopType::Yoyo);
        }
    }
    TweenManager::Get().Step(FRAME, FRAME);  // every tween has read its start value
}

void ReportPerTween(benchmark::State& state) {
    state.counters["per_tween"] = benchmark::Counter(
        LIVE_TWEENS, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_StepYoyos(benchmark::State& state) {
    std::vector<float> floats;
    std::vector<Vector3> vectors;
    MakeYoyos(static_cast<Mix>(state.range(0)), floats, vectors);
    for (auto _ : state) {
        TweenManager::Get().Step(FRAME, FRAME);
        benchmark::DoNotOptimize(floats.data());
        benchmark::DoNotOptimize(vectors.data());
    }
    ReportPerTween(state);
    TweenManager::Get().Reset();
}
BENCHMARK(BM_StepYoyos)
    ->ArgName("floats0_vectors1_both2")
    ->Arg(static_cast<int>(Mix::Floats))
    ->Arg(static_cast<int>(Mix::Vectors))
    ->Arg(static_cast<int>(Mix::Both));

// 6000 live tweens plus 100 short tweens made and 100 killed per frame: slots come from the pool.
void BM_StepWithChurn(benchmark::State& state) {
    std::vector<float> floats;
    std::vector<Vector3> vectors;
    MakeYoyos(Mix::Both, floats, vectors);
    std::vector<TweenHandle> shortLived(100);
    float scratch = 0;
    for (auto _ : state) {
        for (TweenHandle& handle : shortLived) {
            handle.Kill();
            handle =
                Tweens::To([&scratch] { return scratch; }, [&scratch](float x) { scratch = x; }, 1.0f, 0.3f);
        }
        TweenManager::Get().Step(FRAME, FRAME);
        benchmark::DoNotOptimize(scratch);
    }
    ReportPerTween(state);
    TweenManager::Get().Reset();
}
BENCHMARK(BM_StepWithChurn);

}  // namespace
