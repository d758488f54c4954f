// One frame of the first level with a crowd of 200 fruits running and steering: every fruit's
// per-frame step and ground probe, the kinematic capsules in the physics step, the sideways
// steering and turning, the bounds, and the arrangement tweens a gate starts. The level is the
// game's own content; frame times are taken one by one for the median and the 99th percentile.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "bench/AllocationCounter.h"
#include "engine/analytics/AppEventsSdk.h"
#include "engine/analytics/GameAnalyticsSdk.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/physics/LayerMask.h"
#include "engine/prefs/Preferences.h"
#include "engine/scene/World.h"
#include "game/crowd/GroupManager.h"
#include "game/flow/EventManager.h"

FC_COUNT_ALLOCATIONS

using namespace fc;
using Player::Group::GroupManager;
using Utilities::Enums::FruitType;
using Utilities::Enums::MathOperation;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCrowd = 200;
constexpr int kGateEvery = 90;  // frames between gates (1.5 s)

struct Level {
    std::filesystem::path folder;
    std::unique_ptr<World> world;
    std::unique_ptr<ContentDatabase> content;
    int frame = 0;
};

// The game's start-up without the loader: the core scene brings the first level in.
void Open(Level& l) {
    Log::Main().ClearSinks();
    l.folder = std::filesystem::temp_directory_path() / "fc-crowd-bench";
    std::filesystem::create_directories(l.folder);
    Preferences::SetUpMain(l.folder.string());
    analytics::AnalyticsSettings settings = analytics::AnalyticsSettings::FromEnvironment();
    settings.folder = l.folder.string();
    analytics::GameAnalyticsSdk::Main().Reset(settings);
    analytics::AppEventsSdk::Main().Reset(settings);
    l.world = std::make_unique<World>();
    l.content = std::make_unique<ContentDatabase>(*l.world, FC_SOURCE_DIR "/content");
    LayerMask::LoadProjectSettings(FC_SOURCE_DIR "/content");
    l.world->LoadScene("Core");
    for (int i = 0; i < 120 && !GroupManager::Instance(); ++i) l.world->Step(kFrame);
    l.world->Step(kFrame);
    EventManager::Trigger(EventManager::EventType::Started);
    GroupManager::Instance()->ModifyGroup(MathOperation::Add, kCrowd - 1, FruitType::Orange);
}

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

void Frame(Level& l) {
    ++l.frame;
    // A finger sweeping left and right.
    l.world->GetInput().SetAxis("Horizontal", 0.6f * std::sin(static_cast<float>(l.frame) * 0.05f));
    if (l.frame % kGateEvery == 0) Gate(*GroupManager::Instance(), l.frame / kGateEvery);
    l.world->Step(kFrame);
}

void BM_CrowdOf200Frame(benchmark::State& state) {
    Level l;
    Open(l);
    for (int i = 0; i < 600; ++i) Frame(l);  // warm: pools, caches and the first gates
    std::vector<double> times;
    times.reserve(1 << 20);
    const long long allocations = bench::Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        Frame(l);
        auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity()) times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++frames;
    }
    const long long allocated = bench::Allocations() - allocations;
    std::sort(times.begin(), times.end());
    auto at = [&](double q) { return times.empty() ? 0.0 : times[static_cast<size_t>(q * (times.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    state.counters["fruits"] = static_cast<double>(GroupManager::Instance()->Fruits().size());
    l.world.reset();
    l.content.reset();
}
BENCHMARK(BM_CrowdOf200Frame)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
