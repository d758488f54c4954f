// The window's frame as the main thread builds it, for a shipped level played by the autopilot:
// gathering the render components, ordering and batching them, filling the instance data,
// choosing shaders, uniforms and state, and the interface on top. The GL calls go to stubs that
// only count (bench/NullGl.h), so the figures are the game's own work, not a driver's. The world
// steps between the drawn frames as in the window, untimed; each frame's drawing is timed on
// the wall clock (the benchmark's time) and on the thread's processor time (the steadier figure
// on a busy machine).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/Autopilot.h"
#include "app/Game.h"
#include "bench/AllocationCounter.h"
#include "bench/NullGl.h"
#include "render/SceneDrawer.h"

FC_COUNT_ALLOCATIONS

using namespace fc;

namespace {

double ThreadMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmFrames = 120;

// Level N from a fresh start, as `fruitcrowd --level N --autopilot` plays it in the window. The
// measured frames are the ones after the first two seconds (the benchmark's iterations).
void BM_DrawFrame(benchmark::State& state) {
    static const bool installed = (bench::InstallNullGl(), true);
    (void)installed;
    const std::string root = FC_SOURCE_DIR "/content";
    app::Options options;
    options.headless = true;  // a temporary folder for the saved preferences
    options.mute = true;
    options.level = static_cast<int>(state.range(0));
    options.content = root;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    app::Game game(options);
    Log::Main().ClearSinks();
    if (!game.Start(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    World& world = game.GetWorld();
    world.GetInput().SetScreenSize({kWidth, kHeight});
    app::Autopilot pilot(world);
    render::Renderer renderer;
    if (!renderer.Init(root, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    render::SceneDrawer drawer(renderer, root);
    render::DebugOverlay overlay;
    render::FrameTarget target;
    target.width = kWidth;
    target.height = kHeight;
    for (int i = 0; i < kWarmFrames; ++i) {
        world.Step(kFrame);
        drawer.Draw(world, target, overlay);
    }

    std::vector<double> wallMs, cpuMs;
    const auto& gl = bench::NullGl();
    long long drawCalls = 0, glCalls = 0, uniforms = 0, uploads = 0, allocations = 0, frames = 0;
    for (auto _ : state) {
        world.Step(kFrame);
        const bench::NullGlCounts before = gl;
        const long long allocationsBefore = bench::Allocations();
        const double cpu0 = ThreadMs();
        const auto t0 = std::chrono::steady_clock::now();
        drawer.Draw(world, target, overlay);
        const auto t1 = std::chrono::steady_clock::now();
        cpuMs.push_back(ThreadMs() - cpu0);
        allocations += bench::Allocations() - allocationsBefore;
        const double wall = std::chrono::duration<double>(t1 - t0).count();
        wallMs.push_back(wall * 1e3);
        state.SetIterationTime(wall);
        drawCalls += drawer.LastStats().drawCalls;
        glCalls += gl.calls - before.calls;
        uniforms += gl.uniforms - before.uniforms;
        uploads += gl.uploads - before.uploads;
        ++frames;
    }
    const double n = static_cast<double>(std::max(1LL, frames));
    state.counters["median_us"] = Median(wallMs) * 1e3;
    state.counters["p90_us"] = Percentile(wallMs, 0.9) * 1e3;
    state.counters["cpu_median_us"] = Median(cpuMs) * 1e3;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / n;
    state.counters["last_draw_calls"] = drawer.LastStats().drawCalls;
    state.counters["gl_calls"] = static_cast<double>(glCalls) / n;
    state.counters["uniforms"] = static_cast<double>(uniforms) / n;
    state.counters["uploads"] = static_cast<double>(uploads) / n;
    state.counters["allocs"] = static_cast<double>(allocations) / n;
}
BENCHMARK(BM_DrawFrame)
    ->ArgName("level")
    ->Arg(3)
    ->Arg(7)
    ->Arg(12)
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
