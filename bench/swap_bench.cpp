// The frames of level swaps in the game's own content, started from the loader as the game
// starts, with the skip chord (Left Shift + Q) held so that the levels swap one after another.
// Each frame is timed on the wall clock and on the frame thread's own processor time; the
// figures are the worst frame seen of each (the goal is no frame of a swap over 2 ms on one
// core). The wall clock holds what the thread waited for (the disk); the processor time holds
// only its work, and is the steadier figure on a busy machine. The saved preferences sit on the build's disk, not a
// memory file system, so their writes cost what they cost a player.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/physics/LayerMask.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/World.h"

using namespace fc;

namespace {

double ThreadMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void BM_LevelSwapWorstFrame(benchmark::State& state) {
    Log::Main().ClearSinks();
    std::string folder = std::string(FC_BINARY_DIR) + "/bench-swap-XXXXXX";
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("no folder for the saved preferences");
        return;
    }
    Preferences::SetUpMain(folder).SetWritesOffTheFrame(true);  // as the game runs
    analytics::AnalyticsSettings settings;
    settings.folder = folder;
    analytics::GameAnalyticsSdk::Main().Reset(settings);
    analytics::AppEventsSdk::Main().Reset(settings);
    {
        World world;
        const std::string root = std::string(FC_SOURCE_DIR) + "/content";
        ContentDatabase content(world, root);
        LayerMask::LoadProjectSettings(root);
        world.LoadScene("Loader", LoadMode::Single);
        const float dt = 1.0f / 60.0f;
        for (int i = 0; i < 120; ++i) world.Step(dt);  // core and the first level are in
        world.GetInput().SetKey(KeyCode::LeftShift, true);
        world.GetInput().SetKey(KeyCode::Q, true);
        // Warm up over two cycles of every level (a swap about every 18 frames): a level's first
        // visit reads and parses its files and builds its ground's collision tree, which a player
        // pays once a session. That worst frame is reported apart; the measured swaps are levels
        // coming back.
        double worstFirstVisitCpu = 0;
        for (int i = 0; i < 900; ++i) {
            double cpuStart = ThreadMs();
            world.Step(dt);
            worstFirstVisitCpu = std::max(worstFirstVisitCpu, ThreadMs() - cpuStart);
        }
        double worst = 0, worstCpu = 0, total = 0;
        int64_t frames = 0;
        for (auto _ : state) {
            auto start = std::chrono::steady_clock::now();
            double cpuStart = ThreadMs();
            world.Step(dt);
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            worstCpu = std::max(worstCpu, ThreadMs() - cpuStart);
            worst = std::max(worst, ms);
            total += ms;
            ++frames;
        }
        state.counters["worst_frame_ms"] = worst;
        state.counters["worst_frame_cpu_ms"] = worstCpu;
        state.counters["first_visit_worst_cpu_ms"] = worstFirstVisitCpu;
        state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) : 0;
        state.counters["level_reached"] = Preferences::Main().GetInt("lvl", 1);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
// About twenty swaps: one every 0.3 s of a held chord.
BENCHMARK(BM_LevelSwapWorstFrame)->Iterations(360)->Unit(benchmark::kMillisecond)->Repetitions(3);

}  // namespace
BENCHMARK_MAIN();
