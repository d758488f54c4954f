// One frame of the first level with a crowd of 200 fruits running and steering: every fruit's
// per-frame step and ground probe, the kinematic capsules in the physics step, the sideways
// steering and turning, the bounds, and the arrangement tweens a gate starts. The level is the
// game's own, on a long straight track without its course (nothing kills a fruit, so the crowd
// stays at 200 for the whole run); frame times are taken one by one for the median and the 99th
// percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "bench/AllocationCounter.h"
#include "bench/BenchLevel.h"

FC_COUNT_ALLOCATIONS

using namespace fc;
using Player::Group::GroupManager;
using Utilities::Enums::FruitType;
using Utilities::Enums::MathOperation;

namespace {

constexpr int kCrowd = 200;
constexpr int kGateEvery = 90;  // frames between gates (1.5 s)

// A gate: the crowd is pushed a little out of formation and arranged again, which starts a
// springy move on every fruit (no fruit is made or destroyed, as in the steady state of a run).
void Gate(GroupManager& group, int n) {
    const float push = (n % 2 ? 0.2f : -0.2f);
    for (const auto& f : group.Fruits()) {
        Vec3 p = f->GetTransform().LocalPosition();
        f->GetTransform().SetLocalPosition({p.x + push, p.y, p.z});
    }
    group.ModifyGroup(MathOperation::Subtract, 1, FruitType::Watermelon);  // no watermelons: arranges only
}

void Frame(bench::BenchRun& r) {
    ++r.frame;
    // A finger sweeping left and right.
    r.world->GetInput().SetAxis("Horizontal", 0.6f * std::sin(static_cast<float>(r.frame) * 0.05f));
    if (r.frame % kGateEvery == 0) Gate(*GroupManager::Instance(), r.frame / kGateEvery);
    r.world->Step(bench::kBenchFrame);
}

void Measure(benchmark::State& state, int crowd, const bench::StraightLevel& level) {
    bench::BenchRun l;
    l.Open(bench::StraightLevelContent("fc-crowd-bench", nullptr, level), "fc-crowd-bench-prefs", crowd);
    for (int i = 0; i < 600; ++i) Frame(l);  // warm: pools, caches and the first gates
    const bench::FrameTimes t = bench::TimeEachFrame(state, 1 << 20, [&] { Frame(l); });
    auto at = [&](double q) { return t.ms.empty() ? 0.0 : t.ms[static_cast<size_t>(q * (t.ms.size() - 1))]; };
    const double fruits = static_cast<double>(GroupManager::Instance()->Fruits().size());
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["allocs_per_frame"] = t.allocsPerFrame;
    state.counters["fruits"] = fruits;
    state.counters["us_per_fruit"] = fruits > 0 ? at(0.5) * 1000.0 / fruits : 0.0;
    l.Close();
}

void BM_CrowdOf200Frame(benchmark::State& state) { Measure(state, kCrowd, {}); }
// 100 s of play: 1 km of the straight track at the forward speed.
BENCHMARK(BM_CrowdOf200Frame)->Unit(benchmark::kMicrosecond)->Iterations(6000);

// The same frame for crowds of other sizes (arg 0; the formation grown to hold them), with the
// level's juice finale waiting at the far end of the track (arg 1 = 1) or taken away: the cost of
// a fruit should not grow with the crowd.
void BM_CrowdFrame(benchmark::State& state) {
    const int crowd = static_cast<int>(state.range(0));
    bench::StraightLevel level;
    level.formationPoints = std::max(200, crowd);
    level.finale = state.range(1) != 0;
    Measure(state, crowd, level);
}
BENCHMARK(BM_CrowdFrame)
    ->ArgsProduct({{100, 200, 800}, {0, 1}})
    ->ArgNames({"fruits", "finale"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);

// A gate that adds 100 apples to a crowd of 100, and the frame it happens in: the fruits are
// made, join the crowd and the crowd is arranged again. Between two such gates the 100 apples
// are taken away again and the crowd runs on for a second.
void BM_GateAdds100Fruits(benchmark::State& state) {
    bench::BenchRun l;
    l.Open(bench::StraightLevelContent("fc-crowd-bench", nullptr), "fc-crowd-bench-prefs", 100);
    for (int i = 0; i < 600; ++i) Frame(l);
    GroupManager& group = *GroupManager::Instance();
    auto between = [&] {
        group.ModifyGroup(MathOperation::Subtract, 100, FruitType::Apple);
        for (int i = 0; i < 60; ++i) Frame(l);
    };
    for (int i = 0; i < 3; ++i) {  // warm
        group.ModifyGroup(MathOperation::Add, 100, FruitType::Apple);
        Frame(l);
        between();
    }
    std::vector<double> ms, addMs;
    long long allocations = 0, gates = 0, addAllocs = 0;
    for (auto _ : state) {
        const long long a0 = bench::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        group.ModifyGroup(MathOperation::Add, 100, FruitType::Apple);
        auto tm = std::chrono::steady_clock::now();  // the gate's own work, before the frame runs on
        const long long am = bench::Allocations();
        Frame(l);
        auto t1 = std::chrono::steady_clock::now();
        addMs.push_back(std::chrono::duration<double, std::milli>(tm - t0).count());
        addAllocs += am - a0;
        allocations += bench::Allocations() - a0;
        ++gates;
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        state.PauseTiming();
        between();
        state.ResumeTiming();
    }
    std::sort(ms.begin(), ms.end());
    std::sort(addMs.begin(), addMs.end());
    state.counters["add_ms"] = addMs.empty() ? 0.0 : addMs[addMs.size() / 2];
    state.counters["add_allocs"] = gates ? double(addAllocs) / double(gates) : 0;
    state.counters["gate_frame_median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["gate_frame_worst_ms"] = ms.empty() ? 0.0 : ms.back();
    state.counters["allocs_per_gate_frame"] = gates ? static_cast<double>(allocations) / static_cast<double>(gates) : 0;
    l.Close();
}
BENCHMARK(BM_GateAdds100Fruits)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

BENCHMARK_MAIN();
