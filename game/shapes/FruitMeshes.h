#pragma once
// The fruit characters' shapes, made by our own builders and registered by name ("Apple",
// "Orange", "Pineapple", "Strawberry", "Watermelon") so a mesh renderer draws them like a built-in
// shape. Each is one mesh with its colours in the vertices: every fruit of a kind shares it, and a
// crowd of one kind is one instanced draw call. The fruit stands on its origin, about one unit
// tall, facing +z.
#include "engine/base/MeshData.h"

namespace Shapes {

fc::MeshData AppleMesh();
fc::MeshData OrangeMesh();
fc::MeshData PineappleMesh();
fc::MeshData StrawberryMesh();
fc::MeshData WatermelonMesh();

}  // namespace Shapes
