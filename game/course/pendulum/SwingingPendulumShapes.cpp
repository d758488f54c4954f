// The pendulum's shapes: "Pendulum Frame", two posts beside the track and a beam 4.6 m up across
// it; "Pendulum", from its pivot at the origin an arm hanging down to a heavy iron weight with a
// red band (the arm turns about the pivot, so the weight swings across the track).
#include "game/course/pendulum/SwingingPendulumShapes.h"

#include <algorithm>

#include "game/shapes/ShapeParts.h"

namespace Level::Obstacles {

namespace {
using fc::Color;
using fc::MeshData;
using fc::Vec3;

const Color kWood{0.55f, 0.34f, 0.17f, 1};
const Color kIron{0.25f, 0.26f, 0.3f, 1};
const Color kBand{0.85f, 0.2f, 0.15f, 1};
const Color kSteel{0.78f, 0.8f, 0.84f, 1};

MeshData FrameMesh() {
    MeshData m;
    for (float x : {-4.3f, 4.3f}) Shapes::Box(m, {x, 2.45f, 0}, {0.35f, 4.9f, 0.35f}, kWood);
    Shapes::Box(m, {0, 4.85f, 0}, {9, 0.35f, 0.35f}, kWood);
    Shapes::Rod(m, {0, 4.6f, 0}, Vec3::Forward(), 0.6f, 0.22f, kSteel);  // the axle
    return m;
}

constexpr float kWeightRadius = 0.6f;

MeshData UsualArmMesh() { return PendulumMesh(kPendulumShapeArm); }

const bool kRegistered [[maybe_unused]] =
    MeshData::RegisterNamed("Pendulum Frame", FrameMesh) && MeshData::RegisterNamed(kPendulumShape, UsualArmMesh);
}  // namespace

MeshData PendulumMesh(float armLength) {
    MeshData m;
    const float rod = std::max(0.0f, armLength - kWeightRadius);  // down to the top of the weight
    if (rod > 0) Shapes::Rod(m, {0, -rod / 2, 0}, Vec3::Up(), rod, 0.12f, kSteel);
    Shapes::Rod(m, {0, 0, 0}, Vec3::Forward(), 0.3f, 0.32f, kIron);  // the bearing on the axle
    static const MeshData ball = MeshData::Sphere(20, 14);
    Shapes::Put(m, ball, {0, -armLength, 0}, {1.2f, 1.2f, 1.2f}, fc::Quat::Identity(), kIron);
    Shapes::Rod(m, {0, -armLength, 0}, Vec3::Forward(), 0.3f, 1.22f, kBand);
    return m;
}

}  // namespace Level::Obstacles
