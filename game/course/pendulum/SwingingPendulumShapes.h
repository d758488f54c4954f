#pragma once
// The pendulum's arm and weight, drawn for an arm of any length. The shared shape by name is the
// usual 4 m arm; a pendulum with another arm draws its own.
#include "engine/base/MeshData.h"

namespace Level::Obstacles {

inline constexpr const char* kPendulumShape = "Pendulum";
inline constexpr float kPendulumShapeArm = 4;

// From the pivot at the origin, an arm hanging `armLength` down to the weight's centre.
fc::MeshData PendulumMesh(float armLength);

}  // namespace Level::Obstacles
