// Death effects in play: a crowd of 50 on the first level loses four fruits every tenth of a
// second (each bursts and splashes the ground; the fruit is then made alive again, so the crowd
// itself neither shrinks nor is remade). Side by side: the game as shipped, whose bursts and
// splashes come from the core scene's effect pools, and the same game without the pools, where
// every effect is a new object. Counters: heap allocations per frame and the median frame time.
#include <benchmark/benchmark.h>

#include <fstream>

#include "bench/AllocationCounter.h"
#include "bench/BenchLevel.h"
#include "game/characters/GameCharacter.h"

FC_COUNT_ALLOCATIONS

using namespace fc;
using Player::Group::GroupManager;

namespace {

constexpr int kCrowd = 50;
constexpr int kDeathEvery = 6;  // frames
constexpr int kDeaths = 4;

std::filesystem::path Content(bool pools) {
    namespace fs = std::filesystem;
    fs::path root = bench::StraightLevelContent(pools ? "fc-effects-pooled" : "fc-effects-unpooled", nullptr);
    // The straight level has no finale, so nothing ends the run; without pools, the core scene's
    // effect pools are taken away.
    if (!pools) {
        bench::Json core = bench::ReadJson(root / "scenes/Core.json");
        bench::Json objects = bench::Json::array();
        for (auto& o : core["objects"])
            if (o["name"] != "Effect Pools") objects.push_back(o);
        core["objects"] = objects;
        std::ofstream(root / "scenes/Core.json") << core.dump();
    }
    return root;
}

void Frame(bench::BenchRun& r) {
    ++r.frame;
    if (r.frame % kDeathEvery == 0) {
        const auto& fruits = GroupManager::Instance()->Fruits();
        for (int i = 0; i < kDeaths; ++i) {
            Characters::GameCharacter* f =
                fruits[static_cast<size_t>((r.frame / kDeathEvery * kDeaths + i) % fruits.size())].Get();
            if (!f) continue;
            f->SetAlive(false);  // bursts and splashes
            f->SetAlive(true);
        }
    }
    r.world->Step(bench::kBenchFrame);
}

void Run(benchmark::State& state, bool pools) {
    bench::BenchRun l;
    l.Open(Content(pools), pools ? "fc-effects-pooled-prefs" : "fc-effects-unpooled-prefs", kCrowd);
    for (int i = 0; i < 600; ++i) Frame(l);  // warm: every pooled copy lent and given back at least once
    const bench::FrameTimes t = bench::TimeEachFrame(state, 1 << 16, [&] { Frame(l); });
    state.counters["median_ms"] = t.ms.empty() ? 0.0 : t.ms[t.ms.size() / 2];
    state.counters["allocs_per_frame"] = t.allocsPerFrame;
    state.counters["objects"] = static_cast<double>(l.world->FindObjectsOfType<Characters::GameCharacter>(true).size());
    l.Close();
}

void BM_DeathEffectsFromThePools(benchmark::State& state) { Run(state, true); }
void BM_DeathEffectsAsNewObjects(benchmark::State& state) { Run(state, false); }
// 30 s of play each: 1,200 deaths.
BENCHMARK(BM_DeathEffectsFromThePools)->Unit(benchmark::kMicrosecond)->Iterations(1800);
BENCHMARK(BM_DeathEffectsAsNewObjects)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace

BENCHMARK_MAIN();
