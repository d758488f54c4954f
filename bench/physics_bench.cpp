// One physics step of a running level: 200 kinematic capsules (the crowd) moving through 100 box
// trigger volumes (gates) above a 2 km ground strip (a triangle mesh). Counts the Bullet objects
// built and Bullet's own allocations in the steady state; both should stay at zero.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/MeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace {

using namespace fc;

std::atomic<int64_t> gBulletAllocs{0};
void* CountingAlloc(size_t size) {
    gBulletAllocs.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountingFree(void* p) { std::free(p); }
const bool gCounting = (btAlignedAllocSetCustom(CountingAlloc, CountingFree), true);

constexpr int kFruits = 200;
constexpr int kGates = 100;
constexpr float kLength = 2000;
constexpr float kWidth = 8;
constexpr float kSpeed = 10;  // metres per second along the strip
constexpr float kStep = 0.02f;

MeshData GroundStrip() {
    MeshData m;
    for (int i = 0; i <= int(kLength); ++i) {
        m.AddVertex({-kWidth / 2, 0, float(i)}, Vec3::Up(), {});
        m.AddVertex({kWidth / 2, 0, float(i)}, Vec3::Up(), {});
    }
    for (uint32_t i = 0; i < uint32_t(kLength); ++i) {
        m.AddTriangle(2 * i, 2 * i + 2, 2 * i + 1);
        m.AddTriangle(2 * i + 1, 2 * i + 2, 2 * i + 3);
    }
    return m;
}

// The crowd: a 20 x 10 block standing on the strip, swaying sideways (its edge fruits off the strip at times), its
// front wrapping round before the strip's end.
Vec3 FruitPosition(int i, int step) {
    float travelled = std::fmod(kSpeed * kStep * float(step), kLength - 20);
    float sway = 1.5f * std::sin(float(step) * 0.05f);
    return {-2.85f + 0.3f * float(i % 20) + sway, 0.3f, 1 + 0.6f * float(i / 20) + travelled};
}

Vec3 GatePosition(int g) { return {0, 1, 15 + 19.5f * float(g)}; }

void Report(benchmark::State& state, int64_t creations, int64_t allocs, int64_t entries) {
    auto n = double(state.iterations());
    state.counters["creations"] = double(creations);
    state.counters["bulletAllocsPerStep"] = double(allocs) / n;
    state.counters["entriesPerStep"] = double(entries) / n;
}

// The simulation alone: poses pushed, one step, entries gathered.
void BM_PhysicsWorldStep(benchmark::State& state) {
    PhysicsWorld w;
    int ground = LayerMask::NameToLayer("Ground"), ally = LayerMask::NameToLayer("Ally");
    MeshData strip = GroundStrip();
    ColliderDesc g;
    g.shape.kind = ShapeKind::Mesh;
    g.shape.positions = &strip.positions;
    g.shape.indices = &strip.indices;
    g.layer = ground;
    w.Create(g, {}, {});
    for (int i = 0; i < kGates; ++i) {
        ColliderDesc d;
        d.shape.size = {kWidth, 2, 1};
        d.isTrigger = true;
        w.Create(d, GatePosition(i), {});
    }
    std::vector<ColliderHandle> fruits;
    for (int i = 0; i < kFruits; ++i) {
        ColliderDesc d;
        d.shape.kind = ShapeKind::Capsule;
        d.shape.radius = 0.15f;
        d.shape.height = 0.6f;
        d.body = BodyKind::Kinematic;
        d.layer = ally;
        d.owner = uint64_t(i + 1);
        fruits.push_back(w.Create(d, FruitPosition(i, 0), {}));
    }
    int step = 0;
    auto advance = [&] {
        ++step;
        for (int i = 0; i < kFruits; ++i) w.SetPose(fruits[size_t(i)], FruitPosition(i, step), {});
        w.Step(kStep);
    };
    for (int i = 0; i < 3000; ++i) advance();  // warm: every pool and pair list at its size
    int64_t creations = w.CreationCount(), allocs = gBulletAllocs.load(), entries = 0;
    for (auto _ : state) {
        advance();
        entries += int64_t(w.Entries().size());
    }
    Report(state, w.CreationCount() - creations, gBulletAllocs.load() - allocs, entries);
}
BENCHMARK(BM_PhysicsWorldStep)->Unit(benchmark::kMicrosecond);

// A whole physics step of the frame loop with scene objects: transforms pushed, simulation,
// dynamic poses pulled, entries delivered; with state.range(0) != 0 also each fruit's ground
// probe (a sphere overlap on the Ground layer), as the characters run one every frame.
void BM_PhysicsSystemStep(benchmark::State& state) {
    World world;
    Scene* scene = world.CreateScene("Level");
    MeshData strip = GroundStrip();
    SceneObject* ground = world.CreateObject("Ground", nullptr, scene);
    ground->SetLayer(LayerMask::NameToLayer("Ground"));
    ground->AddComponent<MeshCollider>()->SetMesh(strip);
    for (int i = 0; i < kGates; ++i) {
        SceneObject* gate = world.CreateObject("Gate", nullptr, scene);
        gate->GetTransform().SetPosition(GatePosition(i));
        auto* box = gate->AddComponent<BoxCollider>();
        box->SetSize({kWidth, 2, 1});
        box->SetIsTrigger(true);
    }
    std::vector<Transform*> fruits;
    for (int i = 0; i < kFruits; ++i) {
        SceneObject* f = world.CreateObject("Fruit", nullptr, scene);
        f->SetLayer(LayerMask::NameToLayer("Ally"));
        f->GetTransform().SetPosition(FruitPosition(i, 0));
        f->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* c = f->AddComponent<CapsuleCollider>();
        c->SetRadius(0.15f);
        c->SetHeight(0.6f);
        fruits.push_back(&f->GetTransform());
    }
    PhysicsSystem& physics = PhysicsSystem::Of(world);
    const bool probes = state.range(0) != 0;
    const uint32_t groundMask = LayerMask::GetMask({"Ground"});
    std::vector<Collider*> overlaps;
    int64_t grounded = 0;
    int step = 0;
    auto advance = [&] {
        ++step;
        for (int i = 0; i < kFruits; ++i) fruits[size_t(i)]->SetPosition(FruitPosition(i, step));
        physics.PhysicsStep(world, kStep);
        if (probes)
            for (Transform* t : fruits)
                grounded +=
                    Physics::OverlapSphere(world, t->Position() - Vec3{0, 0.3f, 0}, 0.1f, groundMask, overlaps) > 0;
    };
    for (int i = 0; i < 3000; ++i) advance();
    int64_t creations = physics.Simulation().CreationCount(), allocs = gBulletAllocs.load(), entries = 0;
    for (auto _ : state) {
        advance();
        entries += int64_t(physics.Simulation().Entries().size());
    }
    Report(state, physics.Simulation().CreationCount() - creations, gBulletAllocs.load() - allocs, entries);
    if (probes) state.counters["groundedShare"] = double(grounded) / double(kFruits) / double(step);
}
BENCHMARK(BM_PhysicsSystemStep)->Arg(0)->Arg(1)->ArgName("probes")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
