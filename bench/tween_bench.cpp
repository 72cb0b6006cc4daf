// Cost of one TweenManager::Tick with about 2000 live tweens, the most a busy board and its pages
// come near.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;

void Reset() {
    TweenManager::Instance().Clear();
    Time::Reset();
}

void Tick(benchmark::State& state) {
    for (auto _ : state) {
        Time::Advance(kStep, kStep);
        TweenManager::Instance().Tick();
    }
    state.SetItemsProcessed(state.iterations() * Tweens::ActiveCount());
    state.counters["tweens"] = Tweens::ActiveCount();
}

// Endless yoyo floats: the cheapest kind of tween, so this measures the manager itself.
void BM_TickFloatTweens(benchmark::State& state) {
    Reset();
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + 0.001f * static_cast<float>(i))
            ->SetLoops(-1, LoopType::Yoyo)
            ->SetEase(Ease::InOutQuad);
    }
    Tick(state);
    benchmark::DoNotOptimize(values.data());
    Reset();
}
BENCHMARK(BM_TickFloatTweens)->Arg(2000);

// Moves, turns and scales on transforms, half of them on unscaled time.
void BM_TickTransformTweens(benchmark::State& state) {
    Reset();
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Transform>> transforms;
    for (int i = 0; i < n; ++i) {
        transforms.push_back(std::make_unique<Transform>(nullptr));
        Transform* t = transforms.back().get();
        TweenPtr tween;
        switch (i % 3) {
            case 0: tween = DOMove(t, {5, 3, 0}, 0.7f); break;
            case 1: tween = DORotate(t, {0, 0, 90}, 0.6f); break;
            default: tween = DOScale(t, 1.07f, 0.8f); break;
        }
        tween->SetLoops(-1, LoopType::Yoyo)->SetUpdate(i % 2 == 0);
    }
    Tick(state);
    Reset();
}
BENCHMARK(BM_TickTransformTweens)->Arg(2000);

// Pour-like sequences of joined tweens, waits and callbacks, looping so that they stay live.
void BM_TickSequences(benchmark::State& state) {
    Reset();
    const int n = static_cast<int>(state.range(0));  // tweens in all, five per sequence
    std::vector<std::unique_ptr<Transform>> transforms;
    std::vector<float> values(static_cast<size_t>(n));
    int calls = 0;
    for (int i = 0; i + 5 <= n; i += 5) {
        transforms.push_back(std::make_unique<Transform>(nullptr));
        Transform* t = transforms.back().get();
        float* v = &values[static_cast<size_t>(i)];
        SequencePtr s = Tweens::Sequence();
        s->Append(DOMove(t, {2, 2, -1}, 0.5f))
            ->Join(DORotate(t, {0, 0, -40}, 0.5f, RotateMode::LocalAxisAdd))
            ->Join(Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 0.0f, 0.5f))
            ->AppendCallback([&calls] { ++calls; })
            ->AppendInterval(0.5f)
            ->Append(DOMove(t, {0, 0, 0}, 0.5f))
            ->Join(DORotate(t, {0, 0, 0}, 0.5f))
            ->AppendCallback([&calls] { ++calls; })
            ->SetLoops(-1);
    }
    Tick(state);
    benchmark::DoNotOptimize(calls);
    Reset();
}
BENCHMARK(BM_TickSequences)->Arg(2000);

// Making and finishing short tweens every frame: the churn of pages opening and closing.
void BM_CreateAndCompleteTweens(benchmark::State& state) {
    Reset();
    float value = 0;
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i)
            Tweens::To([&value] { return value; }, [&value](float x) { value = x; }, 1.0f, 0.0f);
        Time::Advance(kStep, kStep);
        TweenManager::Instance().Tick();
    }
    state.SetItemsProcessed(state.iterations() * 100);
    benchmark::DoNotOptimize(value);
    Reset();
}
BENCHMARK(BM_CreateAndCompleteTweens);

}  // namespace
