#pragma once
// The course's shapes, built from simple parts with their colours in the vertices and registered
// by name so a mesh renderer draws them like a built-in shape: "Hammer", "Knife", "Grater",
// "Gate Panel", "Gate Frame", "Ramp", "Finish Line", "Jump Pad", "Water", "Hole". A tool lies along +x from its pivot
// at the origin (the side of the track it is mounted on), resting on y = 0.
#include "engine/base/MeshData.h"

namespace Shapes {

fc::MeshData HammerMesh();
fc::MeshData KnifeMesh();
fc::MeshData GraterMesh();
fc::MeshData GatePanelMesh();
fc::MeshData GateFrameMesh();
fc::MeshData RampMesh();
fc::MeshData FinishLineMesh();
fc::MeshData JumpPadMesh();
fc::MeshData WaterMesh();
fc::MeshData HoleMesh();

}  // namespace Shapes
