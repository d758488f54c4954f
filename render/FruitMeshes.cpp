#include "render/FruitMeshes.h"

namespace fc::render {

namespace {

MeshData Tinted(Color c, float lift) {
    MeshData m = MeshData::Sphere();
    for (Vec3& p : m.positions) p.y += lift;
    m.colors.assign(m.positions.size(), c);
    return m;
}

const bool kRegistered [[maybe_unused]] = MeshData::RegisterNamed("Apple", AppleMesh) &&
                                          MeshData::RegisterNamed("Orange", OrangeMesh) &&
                                          MeshData::RegisterNamed("Pineapple", PineappleMesh) &&
                                          MeshData::RegisterNamed("Strawberry", StrawberryMesh) &&
                                          MeshData::RegisterNamed("Watermelon", WatermelonMesh);

}  // namespace

MeshData AppleMesh() { return Tinted({0.85f, 0.1f, 0.1f, 1}, 0.5f); }
MeshData OrangeMesh() { return Tinted({1, 0.55f, 0.05f, 1}, 0.5f); }
MeshData PineappleMesh() { return Tinted({0.9f, 0.7f, 0.2f, 1}, 0.5f); }
MeshData StrawberryMesh() { return Tinted({0.9f, 0.05f, 0.2f, 1}, 0.5f); }
MeshData WatermelonMesh() { return Tinted({0.2f, 0.6f, 0.2f, 1}, 0.5f); }

}  // namespace fc::render
