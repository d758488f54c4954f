#pragma once
// The first level made ready for a long measured run: a copy of the game's content in which the
// track is one straight run of 3 km (the crowd never reaches its end), without the finale, and
// the level's course replaced by the one the benchmark brings (none: an empty track). Then the
// game's start-up without the loader, a crowd of a given size, and each frame of the run timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

namespace fc::bench {

using Json = nlohmann::json;

constexpr float kBenchFrame = 1.0f / 60.0f;
constexpr float kBenchTrackLength = 3000.0f;

inline Json ReadJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}

// What a benchmark changes in the straight level beyond its course.
struct StraightLevel {
    // The formation holds its 200 points, and blocks of the same 200 behind them for a larger
    // crowd: a fruit of a large crowd has as many neighbours as one of the game's own.
    int formationPoints = 200;
    // The juice finale stays in the level (its blender listing the crowd every frame), moved to
    // the far end of the straight run, which the crowd never reaches.
    bool finale = false;
};

inline void GrowFormation(Json& o, int points) {
    if (o.value("name", "") == "Formation" && o.contains("children") && !o["children"].empty()) {
        const Json block = o["children"];
        for (int i = static_cast<int>(block.size()); i < points; ++i) {
            Json p = block[static_cast<size_t>(i) % block.size()];
            p.erase("id");
            p["name"] = "Point " + std::to_string(i);
            Json at = p.value("position", Json::array({0, 0, 0}));
            at[2] = at[2].get<float>() - 13.0f * static_cast<float>(i / static_cast<int>(block.size()));
            p["position"] = at;
            o["children"].push_back(p);
        }
        return;
    }
    if (o.contains("children"))
        for (auto& c : o["children"]) GrowFormation(c, points);
}

// A copy of the content under the temporary folder `name`, its first level on a straight track
// with `course` (a scene object, or null for none) in place of its own course.
inline std::filesystem::path StraightLevelContent(const std::string& name, const Json& course,
                                                  const StraightLevel& options = {}) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / name;
    fs::remove_all(root);
    fs::copy(FC_SOURCE_DIR "/content", root, fs::copy_options::recursive);
    Json level = ReadJson(root / "scenes/Level 1.json");
    Json objects = Json::array();
    for (auto& o : level["objects"]) {
        // The course makes way for the benchmark's own; the finale, placed by its distance along
        // the track, would stand across the straight run and end it.
        if (o["name"] == "Course") continue;
        if (o["name"] == "Finale") {
            if (!options.finale) continue;
            for (auto& c : o["components"])
                if (c["type"] == "SplinePositioner") c["distance"] = kBenchTrackLength - 20.0f;
        }
        if (o["name"] == "Track")
            for (auto& c : o["components"])
                if (c["type"] == "SplineComponent")
                    c["points"] = {{{"position", {0, 0, 0}}}, {{"position", {0, 0, kBenchTrackLength}}}};
        if (o["name"] == "Player") GrowFormation(o, options.formationPoints);
        objects.push_back(o);
    }
    if (!course.is_null()) objects.push_back(course);
    level["objects"] = objects;
    std::ofstream(root / "scenes/Level 1.json") << level.dump();
    return root;
}

struct BenchRun {
    std::unique_ptr<World> world;
    std::unique_ptr<ContentDatabase> content;
    int frame = 0;

    // Starts the game from the core scene, presses play and grows the crowd to `crowd` fruits
    // (the starting apple and oranges).
    void Open(const std::filesystem::path& root, const std::string& prefsName, int crowd) {
        Log::Main().ClearSinks();
        const std::filesystem::path prefs = std::filesystem::temp_directory_path() / prefsName;
        std::filesystem::create_directories(prefs);
        Preferences::SetUpMain(prefs.string());
        analytics::AnalyticsSettings settings = analytics::AnalyticsSettings::FromEnvironment();
        settings.folder = prefs.string();
        analytics::GameAnalyticsSdk::Main().Reset(settings);
        analytics::AppEventsSdk::Main().Reset(settings);
        world = std::make_unique<World>();
        content = std::make_unique<ContentDatabase>(*world, root);
        LayerMask::LoadProjectSettings(root.string());
        world->LoadScene("Core");
        using Player::Group::GroupManager;
        for (int i = 0; i < 120 && !GroupManager::Instance(); ++i) world->Step(kBenchFrame);
        world->Step(kBenchFrame);
        EventManager::Trigger(EventManager::EventType::Started);
        GroupManager::Instance()->ModifyGroup(Utilities::Enums::MathOperation::Add, crowd - 1,
                                              Utilities::Enums::FruitType::Orange);
    }

    void Close() {
        world.reset();
        content.reset();
    }
};

// The measured frames: each one's time in milliseconds (sorted; at most the first `keep` are
// kept) and the heap allocations made over them all, per frame.
struct FrameTimes {
    std::vector<double> ms;
    double allocsPerFrame = 0;
};

// Runs `frame` once per benchmark iteration, timing each call on its own.
template <class Frame>
FrameTimes TimeEachFrame(benchmark::State& state, size_t keep, Frame&& frame) {
    FrameTimes out;
    out.ms.reserve(keep);
    const long long allocations = Allocations();
    int64_t frames = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        frame();
        auto t1 = std::chrono::steady_clock::now();
        if (out.ms.size() < out.ms.capacity())
            out.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++frames;
    }
    const long long allocated = Allocations() - allocations;
    std::sort(out.ms.begin(), out.ms.end());
    out.allocsPerFrame = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0;
    return out;
}

}  // namespace fc::bench
