// The frames of level swaps in the game's own content, started from the loader as the game
// starts, with the skip chord (Left Shift + Q) held so that the levels swap one after another
// (one swap about every 16 frames): first every level of the cycle once (first visits), then
// the first levels again (returning visits). Each frame is timed on the wall clock and on the
// frame thread's own processor time; the figures are the worst frame seen of each (the goal is
// no frame of a swap over 2 ms on one core). The wall clock holds what the thread waited for
// (the disk); the processor time holds only its work, and is the steadier figure on a busy
// machine. The saved preferences sit on the build's disk, not a memory file system, so their
// writes cost what they cost a player.
//
// Each repetition runs in a process of its own: a first visit is then a true first visit, with
// no collision tree, parsed file or look-up table left over from an earlier repetition. The
// benchmark's time is the worst frame of the whole run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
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
#include "game/flow/LevelSettings.h"
#include "game/flow/Settings.h"

using namespace fc;

namespace {

double ThreadMs() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The worst frames of one part of the run.
struct Worst {
    double wallMs = 0, cpuMs = 0;
    int over2Ms = 0;  // frames over 2 ms of processor time
    int frames = 0;
    void Add(double wall, double cpu) {
        wallMs = std::max(wallMs, wall);
        cpuMs = std::max(cpuMs, cpu);
        over2Ms += cpu > 2.0 ? 1 : 0;
        ++frames;
    }
};

struct SwapRun {
    Worst firstVisits, returning;
    int levels = 0;  // in the cycle
    int levelReached = 0;
    bool ok = false;
};

// Plays the whole run in this process (a fresh one).
SwapRun PlaySwaps(const std::string& folder) {
    SwapRun run;
    Log::Main().ClearSinks();
    Preferences::SetUpMain(folder).SetWritesOffTheFrame(true);  // as the game runs
    analytics::AnalyticsSettings settings;
    settings.folder = folder;
    analytics::GameAnalyticsSdk::Main().Reset(settings);
    analytics::AppEventsSdk::Main().Reset(settings);
    World world;
    const std::string root = std::string(FC_SOURCE_DIR) + "/content";
    ContentDatabase content(world, root);
    LayerMask::LoadProjectSettings(root);
    world.LoadScene("Loader", LoadMode::Single);
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 120; ++i) world.Step(dt);  // core and the first level are in
    if (!Settings::Level()) return run;
    run.levels = static_cast<int>(Settings::Level()->Levels().size());
    world.GetInput().SetKey(KeyCode::LeftShift, true);
    world.GetInput().SetKey(KeyCode::Q, true);
    const int returning = std::min(run.levels, 30);
    const int lastLevel = 1 + run.levels + returning;
    for (int frame = 0; frame < 40 * (run.levels + returning); ++frame) {
        int level = Preferences::Main().GetInt("lvl", 1);
        if (level >= lastLevel) break;
        auto start = std::chrono::steady_clock::now();
        double cpuStart = ThreadMs();
        world.Step(dt);
        double cpu = ThreadMs() - cpuStart;
        double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        (level <= run.levels ? run.firstVisits : run.returning).Add(wall, cpu);
    }
    run.levelReached = Preferences::Main().GetInt("lvl", 1);
    run.ok = run.levelReached >= lastLevel;
    return run;
}

void BM_LevelSwapWorstFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::string folder = std::string(FC_BINARY_DIR) + "/bench-swap-XXXXXX";
        if (!::mkdtemp(folder.data())) {
            state.SkipWithError("no folder for the saved preferences");
            return;
        }
        int channel[2];
        if (::pipe(channel) != 0) {
            state.SkipWithError("no pipe to the run's process");
            return;
        }
        pid_t child = ::fork();
        if (child == 0) {
            ::close(channel[0]);
            SwapRun run = PlaySwaps(folder);
            bool sent = ::write(channel[1], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
            ::_exit(sent ? 0 : 1);
        }
        ::close(channel[1]);
        SwapRun run;
        bool got = child > 0 && ::read(channel[0], &run, sizeof run) == static_cast<ssize_t>(sizeof run);
        ::close(channel[0]);
        int status = 0;
        if (child > 0) ::waitpid(child, &status, 0);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        if (!got || !run.ok) {
            state.SkipWithError("the run did not swap through every level");
            return;
        }
        state.SetIterationTime(std::max(run.firstVisits.wallMs, run.returning.wallMs) / 1e3);
        state.counters["first_visit_worst_cpu_ms"] = run.firstVisits.cpuMs;
        state.counters["first_visit_worst_ms"] = run.firstVisits.wallMs;
        state.counters["first_visit_frames_over_2ms"] = run.firstVisits.over2Ms;
        state.counters["worst_frame_cpu_ms"] = run.returning.cpuMs;
        state.counters["worst_frame_ms"] = run.returning.wallMs;
        state.counters["returning_frames_over_2ms"] = run.returning.over2Ms;
        state.counters["frames"] = run.firstVisits.frames + run.returning.frames;
        state.counters["level_reached"] = run.levelReached;
    }
}
BENCHMARK(BM_LevelSwapWorstFrame)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
