// Tweens per frame at 10,000 active, side by side with the tweeny library doing the same work
// (advance, ease with OutQuad, write the value), plus starting and completing tweens with an
// allocation count, and kill-by-target among many running tweens. tweeny steps in whole ms.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>  // tweeny's headers need it first
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <tweeny/tweeny.h>

#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/ValueTweens.h"

namespace {
// Each benchmark reads this once after its setup and PerTween or the benchmark itself subtracts
// that reading at the end, so only the difference matters. Atomic because operator new may be
// called from several threads; relaxed order is enough for a plain count.
std::atomic<int64_t> gAllocs{0};
}  // namespace

// Counts every allocation of the run (malloc-backed, so new and delete match).
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    gAllocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would be taken for a failure here and throw, so a request
    // of zero bytes asks for one.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form must be replaced together with the plain one, since both receive blocks that came
// from malloc above; free needs no size.
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using namespace fc;

constexpr int kTweens = 10000;
constexpr float kFrame = 0.016f;
// Must stay an integer: tweeny's step takes an integer as milliseconds, but a float as a fraction
// of the whole tween.
constexpr int kFrameMs = 16;
// At 0.016 s a frame, 100,000 s is 6,250,000 frames; kLongMs at 16 ms a frame gives the same
// number, so both libraries keep all their tweens active.
constexpr float kLong = 1e5f;             // seconds: never ends during a run
constexpr uint32_t kLongMs = 100000000u;  // the same for tweeny

// items_per_second counts tweens; ns per tween = 1e9 / items_per_second.
void PerTween(benchmark::State& state, int64_t perIteration, int64_t allocsBefore) {
    // Call after the timing loop, when state.iterations() is final. With 10,000 tweens a frame,
    // 500 iterations count as 5,000,000 items. The allocation figure is an average over the
    // iterations, so a single allocation in 500 frames shows as 0.002.
    state.SetItemsProcessed(state.iterations() * perIteration);
    state.counters["allocs_per_frame"] =
        static_cast<double>(gAllocs.load() - allocsBefore) / static_cast<double>(state.iterations());
}

// ---- 10,000 float tweens ----

void FloatTweensOurs(benchmark::State& state) {
    TweenManager m;
    // The tween::To calls below name no manager, so this one has to be current before they run. It
    // is a local, so the pointer is cleared again before the function returns.
    TweenManager::SetCurrent(&m);
    std::vector<float> values(kTweens);
    for (float& v : values) tween::To(&v, 1, kLong);
    // One frame runs before the allocation count is read, so work done only on the first frame
    // stays out of both the time and the count.
    m.Advance(UpdateKind::Frame, kFrame);
    int64_t allocs = gAllocs.load();
    for (auto _ : state) {
        m.Advance(UpdateKind::Frame, kFrame);
        // Nothing else reads the values, so this keeps the compiler from treating the writes as
        // dead.
        benchmark::DoNotOptimize(values.data());
    }
    PerTween(state, kTweens, allocs);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(FloatTweensOurs);

void FloatTweensOursGetterSetter(benchmark::State& state) {
    TweenManager m;
    TweenManager::SetCurrent(&m);
    std::vector<float> values(kTweens);
    // The lambdas hold references into the vector, which therefore must not grow while the tweens
    // run; it is sized once above. Set against FloatTweensOurs, this shows the cost of going
    // through two callables instead of a plain pointer.
    for (float& v : values) tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, kLong);
    m.Advance(UpdateKind::Frame, kFrame);
    int64_t allocs = gAllocs.load();
    for (auto _ : state) {
        m.Advance(UpdateKind::Frame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    PerTween(state, kTweens, allocs);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(FloatTweensOursGetterSetter);

void FloatTweensTweeny(benchmark::State& state) {
    std::vector<float> values(kTweens);
    std::vector<tweeny::tween<float>> tw;
    // Reserved before the count is read, so the loop below never moves tweens already built.
    tw.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tw.push_back(tweeny::from(0.0f).to(1.0f).during(kLongMs).via(tweeny::easing::quadraticOut));
    int64_t allocs = gAllocs.load();
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) values[i] = tw[i].step(kFrameMs);
        benchmark::DoNotOptimize(values.data());
    }
    PerTween(state, kTweens, allocs);
}
BENCHMARK(FloatTweensTweeny);

// ---- 10,000 position tweens on scene objects ----

struct Crowd {
    // The objects belong to the world and the vector holds bare pointers to their transforms, so
    // those pointers are good only while the Crowd lives.
    World world;
    std::vector<Transform*> transforms;
    Crowd() {
        transforms.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) transforms.push_back(&world.CreateObject("Fruit")->GetTransform());
    }
};

void PositionTweensOurs(benchmark::State& state) {
    Crowd crowd;
    // The manager comes from the crowd's world, so no current one is set or cleared here. Only the
    // manager is advanced, not the world, which keeps the rest of a world step out of the figure.
    TweenManager& m = TweenSystem::Of(crowd.world).Tweens();
    for (int i = 0; i < kTweens; ++i) tween::Move(*crowd.transforms[i], {1.0f * i, 2, 3}, kLong);
    m.Advance(UpdateKind::Frame, kFrame);
    int64_t allocs = gAllocs.load();
    for (auto _ : state) m.Advance(UpdateKind::Frame, kFrame);
    PerTween(state, kTweens, allocs);
}
BENCHMARK(PositionTweensOurs);

void PositionTweensTweeny(benchmark::State& state) {
    Crowd crowd;
    std::vector<tweeny::tween<float, float, float>> tw;
    tw.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tw.push_back(
            tweeny::from(0.0f, 0.0f, 0.0f).to(1.0f * i, 2.0f, 3.0f).during(kLongMs).via(tweeny::easing::quadraticOut));
    int64_t allocs = gAllocs.load();
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            const auto& v = tw[i].step(kFrameMs);
            // The result is written to the transform inside the timed loop, so that this side also
            // pays for moving a scene object and not just for the easing.
            crowd.transforms[i]->SetPosition({v[0], v[1], v[2]});
        }
    }
    PerTween(state, kTweens, allocs);
}
BENCHMARK(PositionTweensTweeny);

// ---- starting and completing ----

// Start 10,000 tweens, then one frame completes them all (with a completion callback each).
void StartAndCompleteOurs(benchmark::State& state) {
    TweenManager m;
    TweenManager::SetCurrent(&m);
    std::vector<float> values(kTweens);
    int done = 0;
    // A tween of 0.01 s is shorter than the 0.016 s frame, so one Advance finishes all 10,000 and
    // the next round starts with none running.
    auto round = [&] {
        for (float& v : values) tween::To(&v, 1, 0.01f).OnComplete([&done] { ++done; });
        m.Advance(UpdateKind::Frame, kFrame);
    };
    round();  // warm-up grows the pool
    int64_t allocs = gAllocs.load();
    for (auto _ : state) round();
    PerTween(state, kTweens, allocs);
    benchmark::DoNotOptimize(done);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(StartAndCompleteOurs);

// The same work as tweeny's below: no completion callback.
void StartAndCompleteOursNoCallback(benchmark::State& state) {
    TweenManager m;
    TweenManager::SetCurrent(&m);
    std::vector<float> values(kTweens);
    auto round = [&] {
        // The same round as in StartAndCompleteOurs but for the callback, so the gap between the
        // two figures is what 10,000 completion callbacks cost.
        for (float& v : values) tween::To(&v, 1, 0.01f);
        m.Advance(UpdateKind::Frame, kFrame);
    };
    round();
    int64_t allocs = gAllocs.load();
    for (auto _ : state) round();
    PerTween(state, kTweens, allocs);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(StartAndCompleteOursNoCallback);

void StartOnlyOurs(benchmark::State& state) {
    TweenManager m;
    TweenManager::SetCurrent(&m);
    std::vector<float> values(kTweens);
    for (float& v : values) tween::To(&v, 1, 0.01f);
    // Starting and killing a full set once lets the manager grow before the count is read.
    m.KillAll();
    int64_t allocs = gAllocs.load();
    for (auto _ : state) {
        for (float& v : values) tween::To(&v, 1, 1).SetEase(Ease::OutBack).SetDelay(0.1f);
        state.PauseTiming();
        // Without this each iteration would leave 10,000 more tweens in the manager. The clock is
        // stopped around it, but the allocation counter is not, so anything KillAll allocated
        // would show in allocs_per_frame.
        m.KillAll();
        state.ResumeTiming();
    }
    PerTween(state, kTweens, allocs);
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(StartOnlyOurs);

void StartAndCompleteTweeny(benchmark::State& state) {
    std::vector<float> values(kTweens);
    std::vector<tweeny::tween<float>> tw;
    tw.reserve(kTweens);
    int64_t allocs = gAllocs.load();
    for (auto _ : state) {
        tw.clear();
        // 10 ms ends within the single 16 ms step below, as 0.01 s does within one frame above.
        // clear keeps the vector's capacity, so push_back does not have to reallocate it.
        for (int i = 0; i < kTweens; ++i) tw.push_back(tweeny::from(0.0f).to(1.0f).during(10));
        for (int i = 0; i < kTweens; ++i) values[i] = tw[i].step(kFrameMs);
        benchmark::DoNotOptimize(values.data());
    }
    PerTween(state, kTweens, allocs);
}
BENCHMARK(StartAndCompleteTweeny);

// ---- kill by target among many running tweens ----

struct Target : Object {
    float value = 0;
};

// Four tweens started on one target and killed by target, with range(0) other tweens running.
void KillByTarget(benchmark::State& state) {
    TweenManager m;
    TweenManager::SetCurrent(&m);
    std::vector<std::unique_ptr<Target>> others;
    for (int64_t i = 0; i < state.range(0); ++i) {
        // Each target has its own heap block because the tween keeps the address of its value;
        // growing the vector moves the pointers, not the targets.
        others.push_back(std::make_unique<Target>());
        tween::To(&others.back()->value, 1, kLong).SetTarget(*others.back());
    }
    Target victim;
    for (int k = 0; k < 4; ++k) tween::To(&victim.value, 1, kLong).SetTarget(victim);
    // One round before the count, the same as the timed ones: four starts and a kill, after which
    // the victim has no tweens left.
    tween::Kill(victim);
    int64_t allocs = gAllocs.load();
    for (auto _ : state) {
        // No frame is advanced in this loop, so the other tweens cost time only as far as starting
        // or killing has to look past them. Comparing the runs with 1,000, 10,000 and 100,000
        // others shows how the cost grows with their number.
        for (int k = 0; k < 4; ++k) tween::To(&victim.value, 1, kLong).SetTarget(victim);
        benchmark::DoNotOptimize(tween::Kill(victim));
    }
    // Counted per round of four starts and one kill, not per tween, so PerTween is not used here.
    state.counters["allocs_per_round"] =
        static_cast<double>(gAllocs.load() - allocs) / static_cast<double>(state.iterations());
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(KillByTarget)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
