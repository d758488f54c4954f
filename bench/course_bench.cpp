// One frame of a level with a crowd of 200 fruits running through a course of 20 math gates and
// past 20 moving tools: the crowd's own work (per-frame steps, ground probes, steering, bounds)
// plus the course's (trigger volumes in the physics step, the slams advancing in the physics step,
// the slides in the frame, the gates' reactions and pop-ups). The level is the game's first level
// with its track stretched and its course replaced. The tools stand at the track's edges so the
// crowd lives; every gate is passed by the whole crowd. Frames in which no gate reacts are the
// steady state whose allocations are counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include "bench/AllocationCounter.h"
#include "bench/BenchLevel.h"
#include "game/course/Gate.h"

FC_COUNT_ALLOCATIONS

using namespace fc;
using bench::Json;
using bench::ReadJson;
using Level::Gates::Gate;
using Player::Group::GroupManager;

namespace {

constexpr int kCrowd = 200;
constexpr int kGates = 20;
constexpr int kTools = 20;
constexpr float kFirst = 110;   // the crowd reaches it at the end of the warm-up
constexpr float kSpacing = 20;  // 3 s apart at the level's forward speed of 6.5

// A gate the whole crowd runs through: it takes away watermelons the crowd does not have, so the
// crowd is arranged again but keeps its 200 fruits.
Json GateAt(const Json& proto, float z, int n) {
    Json g = proto;
    g["name"] = "Gate " + std::to_string(n);
    g["position"] = {0, 0, z};
    for (auto& c : g["components"])
        if (c["type"] == "Gate") {
            c["fruit"] = "Watermelon";
            c["operation"] = "Subtract";
            c["placement"] = "Center";
        }
    for (auto& c : g["components"])
        if (c["type"] == "BoxCollider") c["size"] = {8, 3, 0.4};
    return g;
}

// A tool slamming or sliding just beyond the edge of the track.
Json ToolAt(const Json& proto, float z, int n) {
    Json t = {{"name", "Tool Mount " + std::to_string(n)}, {"position", {0, 0, z}}, {"children", Json::array({proto})}};
    t["children"][0]["name"] = "Tool " + std::to_string(n);
    return t;
}

std::filesystem::path MakeContent() {
    const std::filesystem::path source = FC_SOURCE_DIR "/content";
    Json gate = ReadJson(source / "templates/Course/Gate.json")["objects"][0];
    const char* tools[] = {"Hammer Left", "Grater Right", "Knife Left", "Grater Left", "Hammer Right", "Knife Right"};
    Json course = {{"name", "Course"}, {"children", Json::array()}};
    for (int i = 0; i < kGates; ++i) course["children"].push_back(GateAt(gate, kFirst + kSpacing * i, i));
    for (int i = 0; i < kTools; ++i) {
        Json tool = ReadJson(source / (std::string("templates/Course/") + tools[i % 6] + ".json"))["objects"][0];
        course["children"].push_back(ToolAt(tool, kFirst + kSpacing * i + kSpacing * 0.5f, i));
    }
    std::filesystem::path root = bench::StraightLevelContent("fc-course-bench", course);
    // Beyond the edges: the hammers and knives pivot further out and the graters slide further out.
    std::ofstream(root / "settings/Obstacles/Slamming.json")
        << R"({"type": "SlammingObstacleSettings", "positionXRange": [-10.5, 10.5], "raisedRotation": [0, 0, 80]})";
    std::ofstream(root / "settings/Obstacles/Sliding.json")
        << R"({"type": "SlidingObstacleSettings", "inPosition": [-5.5, 0, 0], "outPosition": [-8, 0, 0]})";
    return root;
}

struct Run : bench::BenchRun {
    std::vector<Gate*> gates;
};

void Open(Run& r) {
    r.Open(MakeContent(), "fc-course-bench-prefs", kCrowd);
    r.gates = r.world->FindObjectsOfType<Gate>();
}

int Reacted(const Run& r) {
    int n = 0;
    for (const Gate* g : r.gates) n += g->Triggered() ? 1 : 0;
    return n;
}

// One frame with a finger sweeping gently left and right; true when a gate reacted in it.
bool Frame(Run& r) {
    ++r.frame;
    r.world->GetInput().SetAxis("Horizontal", 0.05f * std::sin(static_cast<float>(r.frame) * 0.05f));
    int before = Reacted(r);
    r.world->Step(bench::kBenchFrame);
    return Reacted(r) != before;
}

void BM_CrowdOf200ThroughACourse(benchmark::State& state) {
    Run r;
    Open(r);
    // Warm: pools, caches, and the first two gates and tools passed, so the lists the physics step
    // keeps have grown to what a crowd inside a gate needs.
    for (int i = 0; i < 600 || Reacted(r) < 2; ++i) Frame(r);
    for (int i = 0; i < 180; ++i) Frame(r);
    std::vector<double> times;
    times.reserve(1 << 20);
    long long steadyAllocations = 0, steadyFrames = 0, gateFrames = 0;
    for (auto _ : state) {
        const long long a0 = bench::Allocations();
        auto t0 = std::chrono::steady_clock::now();
        bool gate = Frame(r);
        auto t1 = std::chrono::steady_clock::now();
        const long long made = bench::Allocations() - a0;
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        if (gate) {
            ++gateFrames;
        } else {
            steadyAllocations += made;
            ++steadyFrames;
        }
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) { return times.empty() ? 0.0 : times[static_cast<size_t>(q * (times.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["allocs_per_steady_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0;
    state.counters["gates_passed"] = static_cast<double>(Reacted(r));
    state.counters["gate_frames"] = static_cast<double>(gateFrames);
    state.counters["fruits"] = static_cast<double>(GroupManager::Instance()->Fruits().size());
    r.gates.clear();
    r.Close();
}
BENCHMARK(BM_CrowdOf200ThroughACourse)->Unit(benchmark::kMicrosecond)->Iterations(4200);

}  // namespace

BENCHMARK_MAIN();
