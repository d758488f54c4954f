// The game's own content with the skip chord held for 300,000 frames (about 18,000 level swaps):
// how much resident memory and heap in use grow per 100 swaps once the first swaps are behind.
// Nothing of a runner is kept (no captured log, no event list), so the figure is the game's own.
// FC_SOAK_FRAMES sets another length.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/physics/LayerMask.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/World.h"
#include "game/flow/EventManager.h"

using namespace fc;

namespace {

// Plays the game in one world for a set number of frames and reads memory each time the count of
// scene loads rests on a new multiple of 100 after the warm-up. Only the first and last readings
// are compared, so the growth is an average over the whole stretch. Preferences and analytics are
// given a temporary folder before the world is made, and it is removed after the world is gone.
struct Sample {
    int swaps;
    double residentBytes;
    double heapBytes;
};

double ResidentBytes() {
    // The second number in statm is the resident set in pages; if the file can't be opened or
    // parsed, the result is 0.
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

void BM_SkipChordSoak(benchmark::State& state) {
    const char* env = std::getenv("FC_SOAK_FRAMES");
    // Unset gives 300,000. A value under 1,000, or text that atol reads as 0, gives 1,000.
    const long frames = env ? std::max(1000L, std::atol(env)) : 300'000L;
    const int warmUpSwaps = 200;
    std::vector<Sample> samples;
    // Reserved up front, so the list's own growth doesn't show in the heap being measured; a full
    // run takes about 180 samples.
    samples.reserve(1024);
    for (auto _ : state) {
        char folder[] = "/tmp/fc-soak-XXXXXX";
        if (!::mkdtemp(folder)) state.SkipWithError("no temporary folder");
        Log::Main().ClearSinks();
        Preferences::SetUpMain(folder);
        analytics::AnalyticsSettings settings = analytics::AnalyticsSettings::FromEnvironment();
        settings.folder = folder;
        analytics::GameAnalyticsSdk::Main().Reset(settings);
        analytics::AppEventsSdk::Main().Reset(settings);
        {
            World world;
            ContentDatabase content(world, std::filesystem::path(FC_SOURCE_DIR) / "content");
            LayerMask::LoadProjectSettings(content.Root().Path().string());
            int swaps = 0;
            auto token = EventManager::OnSceneLoaded.Add([&swaps] { ++swaps; });
            world.LoadScene("Loader", LoadMode::Single);
            world.GetInput().SetKey(KeyCode::LeftShift, true);
            world.GetInput().SetKey(KeyCode::Q, true);
            int sampledAt = -1;
            for (long i = 0; i < frames; ++i) {
                world.Step(1.0f / 60.0f);
                // The count can rest on one multiple for many frames, so sampledAt lets it be
                // sampled once: at 200, then 300.
                if (swaps % 100 == 0 && swaps != sampledAt && swaps >= warmUpSwaps) {
                    sampledAt = swaps;
                    samples.push_back({swaps, ResidentBytes(), HeapBytes()});
                }
            }
            // The handler refers to the local swaps, so it must be removed before that variable
            // goes out of scope.
            EventManager::OnSceneLoaded.Remove(token);
            state.counters["swaps"] = swaps;
        }
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // A short run may not reach two samples and then reports no growth. From 200 to 18,000 swaps,
    // hundreds is 178.
    if (samples.size() >= 2) {
        const Sample& a = samples.front();
        const Sample& b = samples.back();
        const double hundreds = (b.swaps - a.swaps) / 100.0;
        state.counters["resident_growth_bytes_per_100_swaps"] = (b.residentBytes - a.residentBytes) / hundreds;
        state.counters["heap_growth_bytes_per_100_swaps"] = (b.heapBytes - a.heapBytes) / hundreds;
        state.counters["resident_MB_at_end"] = b.residentBytes / 1e6;
    }
}
BENCHMARK(BM_SkipChordSoak)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
