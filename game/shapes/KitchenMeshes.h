#pragma once
// The kitchen things that dress the counters beside the track, built from simple parts with their
// colours in the vertices and registered by name for any mesh renderer: "Jar", "Fruit Bowl",
// "Fruit Crate", "Plant", "Mug", "Rolling Pin" and "Cutting Board". About a metre across each;
// the environment scales them up to the giant kitchen the fruits run through.
#include "engine/base/MeshData.h"

namespace Shapes {

fc::MeshData JarMesh();
fc::MeshData FruitBowlMesh();
fc::MeshData FruitCrateMesh();
fc::MeshData PlantMesh();
fc::MeshData MugMesh();
fc::MeshData RollingPinMesh();
fc::MeshData CuttingBoardMesh();

}  // namespace Shapes
