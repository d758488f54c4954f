// Positioner look-ups and length-table builds on a long level's track (about 2 km, ten turns).
#include <benchmark/benchmark.h>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineExtruder.h"
#include "engine/spline/SplinePositioner.h"
#include "tests/engine/spline/TrackPoints.h"

namespace {

// Distance to position and rotation, the work of placing the player object each frame.
void BM_PoseAtDistance(benchmark::State& state) {
    fc::Spline spline(fc::test::LongTrack());
    const float length = spline.Length();
    // A fixed pseudo-random walk over the whole track, so neither the cache nor the branch
    // predictor sees the same place twice in a row.
    float d = 0;
    for (auto _ : state) {
        d += 617.3f;
        if (d > length) d -= length;
        fc::SplinePose pose = spline.PoseAtDistance(d);
        benchmark::DoNotOptimize(pose);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseAtDistance)->Iterations(1000000);

// The same, moving forward a frame's step at a time as the player mover does.
void BM_PoseAtDistanceRunning(benchmark::State& state) {
    fc::Spline spline(fc::test::LongTrack());
    const float length = spline.Length();
    float d = 0;
    for (auto _ : state) {
        d += 10.0f / 60.0f;
        if (d > length) d = 0;
        fc::SplinePose pose = spline.PoseAtDistance(d);
        benchmark::DoNotOptimize(pose);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoseAtDistanceRunning)->Iterations(1000000);

// The full sample (tangent, up, colour, size) with the rotation made from it, for comparison.
void BM_FullSampleAtDistance(benchmark::State& state) {
    fc::Spline spline(fc::test::LongTrack());
    const float length = spline.Length();
    float d = 0;
    for (auto _ : state) {
        d += 617.3f;
        if (d > length) d -= length;
        fc::SplineSample s = spline.SampleAtDistance(d);
        fc::Quat q = s.Rotation();
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(q);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullSampleAtDistance)->Iterations(1000000);

// Rebuilding the curve and its length table after the points changed.
void BM_BuildLengthTable(benchmark::State& state) {
    fc::Spline spline(fc::test::LongTrack());
    std::vector<fc::SplinePoint> points = spline.GetPoints();
    for (auto _ : state) {
        spline.SetPoints(points);
        benchmark::DoNotOptimize(spline.Length());
    }
    state.counters["samples"] = static_cast<double>(spline.Table().SampleCount());
    state.counters["points"] = static_cast<double>(spline.PointCount());
    state.counters["length"] = spline.Length();
}
BENCHMARK(BM_BuildLengthTable)->Unit(benchmark::kMicrosecond);

// The positioner component end to end: world-space spline check, look-up, setting the transform.
void BM_PositionerSetDistance(benchmark::State& state) {
    fc::World world;
    fc::SceneObject* track = world.CreateObject("Track");
    auto* spline = track->AddComponent<fc::SplineComponent>();
    spline->SetPoints(fc::test::LongTrack());
    auto* positioner = track->AddComponent<fc::SplinePositioner>();
    positioner->SetSpline(spline);
    positioner->SetTarget(world.CreateObject("Player"));
    const float length = spline->Length();
    float d = 0;
    for (auto _ : state) {
        d += 617.3f;
        if (d > length) d -= length;
        positioner->SetDistance(d);
    }
    benchmark::DoNotOptimize(positioner->Target()->GetTransform().Position());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PositionerSetDistance)->Iterations(1000000);

// The ground strip of the whole track from a unit cube, 7 wide and 2 high, one copy per unit.
void BM_GroundStripMesh(benchmark::State& state) {
    fc::Spline spline(fc::test::LongTrack());
    fc::ExtrusionSettings s;
    s.minScale = {7, 2, 0};
    s.minOffset = {0, -1};
    s.autoCount = true;
    const fc::MeshData cube = fc::MeshData::Cube();
    size_t vertices = 0;
    for (auto _ : state) {
        fc::MeshData out;
        fc::SplineExtruder::ExtrudeMesh(spline, cube, s, out);
        vertices = out.VertexCount();
        benchmark::DoNotOptimize(out.positions.data());
    }
    state.counters["vertices"] = static_cast<double>(vertices);
}
BENCHMARK(BM_GroundStripMesh)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
