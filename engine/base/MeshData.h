#pragma once
// Triangle meshes as plain vertex data: the built-in shapes, the ground strip and text meshes
// are all one of these. Front faces wind clockwise seen from outside (left-handed, y up).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace fc {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  // optional: empty, or one per position
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    bool Empty() const { return indices.empty(); }
    void Clear();

    // Appends a vertex and returns its index.
    uint32_t AddVertex(Vec3 position, Vec3 normal, Vec2 uv);
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    // Turns every triangle whose winding disagrees with its vertex normals (clockwise from outside).
    void FixWinding();
    // Recomputes smooth normals from the triangles.
    void RecalculateNormals();
    void Bounds(Vec3& min, Vec3& max) const;

    // Built-in shapes, centred on the origin: a unit cube; a sphere of diameter 1; a capsule and a
    // cylinder of diameter 1 and height 2 along y; a 10 x 10 plane in xz facing up; a 1 x 1 quad
    // in xy facing -z.
    static MeshData Cube();
    static MeshData Sphere(int segments = 24, int rings = 16);
    static MeshData Capsule(int segments = 24, int capRings = 8);
    static MeshData Cylinder(int segments = 24);
    static MeshData Plane(int cells = 10);
    static MeshData Quad();
    // "cube", "sphere", "capsule", "cylinder", "plane", "quad", or a name registered below: one
    // shared copy each; null otherwise.
    static const MeshData* Builtin(std::string_view name);
    // Adds a shape by name, built the first time it is asked for. The built-in names stay; a name
    // registered twice keeps its first builder. Register from static initialisation or the main
    // thread before the first frame.
    using Builder = MeshData (*)();
    static bool RegisterNamed(std::string_view name, Builder build);
};

}  // namespace fc
