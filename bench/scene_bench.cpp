// A frame of 1,000 scene objects with three components each, and copying a template of about
// ten objects, with the heap allocations of each counted.
#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/base/Log.h"
#include "engine/data/ContentDatabase.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/scene/World.h"

// Two benchmarks share three small components and one allocation count. The first builds its world
// by hand and times World::Step; the second writes a template as JSON to a temporary folder, loads
// it through ContentDatabase and times Instantiate on the result. Both read the count after their
// setup and again after the loop, then divide the difference by the iterations, so setup stays out
// of the figures.
FC_COUNT_ALLOCATIONS

using namespace fc;

namespace {
struct Spin : Component {
    FC_COMPONENT(Spin)
    float angle = 0;
    void OnFrame() override { angle += GetTime().deltaTime; }
    void Fields(FieldVisitor& v) override { v.Field("angle", angle); }
};
struct Counter : Component {
    FC_COMPONENT(Counter)
    int n = 0;
    void OnFrame() override { ++n; }
    // Raises the same number as the frame step, so n counts calls, not frames: a frame with one
    // physics step adds 2.
    void OnPhysicsStep() override { ++n; }
    void Fields(FieldVisitor& v) override { v.Field("n", n); }
};
struct Holder : Component {
    FC_COMPONENT(Holder)
    Ref<Transform> target;
    float speed = 1;
    void Fields(FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("speed", speed);
    }
};
FC_REGISTER_COMPONENT(Spin);
FC_REGISTER_COMPONENT(Counter);
FC_REGISTER_COMPONENT(Holder);

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
    Log::Main().ClearSinks();
    World world;
    world.CreateScene("Bench");
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = world.CreateObject("o");
        o->AddComponent<Spin>();
        o->AddComponent<Counter>();
        o->AddComponent<Holder>();
    }
    for (int i = 0; i < 5; ++i) world.Step(1.0f / 60.0f);  // warm up: first-frame steps done
    long long before = bench::Allocations();
    for (auto _ : state) world.Step(1.0f / 60.0f);
    // Taken before the counters are filled in, as inserting into that map allocates too.
    long long allocs = bench::Allocations() - before;
    // Each frame runs the per-frame step of 4,000 components (transform included, which does
    // nothing) and about one physics step.
    state.counters["ns_per_component_step"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 4000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components);

void BM_InstantiateTemplateOf10Objects(benchmark::State& state) {
    Log::Main().ClearSinks();
    World world;
    world.CreateScene("Bench");
    auto dir = std::filesystem::temp_directory_path() / "fc-bench-content";
    std::filesystem::create_directories(dir / "templates");
    {
        // Nine children with ids 10 to 18 and the root make ten objects. Each child's Holder
        // points at the root, id 1, and the root's at the first child, id 10, so references run
        // both up and down the tree.
        nlohmann::json children = nlohmann::json::array();
        for (int i = 0; i < 9; ++i)
            children.push_back({{"id", 10 + i},
                                {"name", "part" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", {{{"type", "Spin"}}, {{"type", "Holder"}, {"target", 1}}}}});
        nlohmann::json doc{{"objects",
                            {{{"id", 1},
                              {"name", "Fruit"},
                              {"components", {{{"type", "Counter"}}, {{"type", "Holder"}, {"target", 10}}}},
                              {"children", children}}}}};
        // The temporary stream closes at the end of this statement, so the file is fully written
        // before LoadTemplate reads it.
        std::ofstream(dir / "templates/Fruit.json") << doc.dump();
    }
    ContentDatabase db(world, dir);
    SceneObject* proto = db.LoadTemplate("templates/Fruit.json");
    if (!proto) {
        state.SkipWithError("template did not load");
        return;
    }
    std::vector<SceneObject*> made;
    long long before = bench::Allocations();
    for (auto _ : state) {
        made.push_back(world.Instantiate(*proto));
        // Destroying in batches of 256 bounds the live copies and needs only one pause per batch.
        // After 600 copies, two batches are gone and 88 copies are still alive.
        if (made.size() == 256) {
            state.PauseTiming();
            for (SceneObject* o : made) world.DestroyImmediate(o);
            made.clear();
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_copy"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_InstantiateTemplateOf10Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
