/*
 * Builds triangle meshes in code and hands out shared copies of them by name. The shape functions
 * append vertices through the face, lathe and disc helpers, giving every vertex an outward normal
 * but taking little care over triangle order. FixWinding then settles the order from those
 * normals, so it has to run after the last triangle is added. Builtin looks in a fixed table of
 * finished shapes first and then in the registered ones, which are built on first request and
 * kept.
 */
#include "engine/base/MeshData.h"

#include <map>
#include <memory>
#include <string>

namespace fc {

void MeshData::Clear() {
    // clear() keeps the vectors' capacity, so a mesh that is refilled often does not allocate
    // again until it outgrows its largest size.
    positions.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    indices.clear();
}

// Keeps positions, normals and uvs the same length. Colours are not touched, so a mesh that uses
// them must have one appended for each vertex added here.
uint32_t MeshData::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void MeshData::AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

void MeshData::FixWinding() {
    // Without one normal per position there is nothing to compare the winding with, so the mesh is
    // left as it is.
    if (normals.size() != positions.size()) return;
    // Writing the test as i + 2 < size skips an incomplete last triple and avoids the unsigned
    // wrap that size - 2 would give on an empty list.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        Vec3 n = normals[indices[i]] + normals[indices[i + 1]] + normals[indices[i + 2]];
        // For the quad's first triangle the cross product is (0, 0, 1) and the normals sum to (0,
        // 0, -3), so the dot product is -3 and the last two indices swap. A triangle without area
        // gives 0 and is left alone.
        if (Dot(Cross(b - a, c - a), n) < 0) std::swap(indices[i + 1], indices[i + 2]);
    }
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vec3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // Left unnormalised on purpose of weighting: its length is twice the triangle's area, so
        // large triangles pull a shared vertex's normal more than small ones. Its direction
        // follows the current winding.
        Vec3 n = Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    // A vertex that no triangle uses still has a zero sum here and keeps a zero normal.
    for (Vec3& n : normals) n = n.Normalized();
}

void MeshData::Bounds(Vec3& min, Vec3& max) const {
    // Starting from the first position, not from zero, keeps the origin out of the box of a mesh
    // that lies away from it. An empty mesh gives two zero corners.
    min = max = positions.empty() ? Vec3{} : positions[0];
    for (Vec3 p : positions)
        for (int k = 0; k < 3; ++k) {
            min[k] = std::min(min[k], p[k]);
            max[k] = std::max(max[k], p[k]);
        }
}

namespace {

// One flat face of four corners (in order around the face) with its outward normal.
void AddFace(MeshData& m, Vec3 normal, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    // Each face gets its own four vertices, so neighbouring faces share no normals and the edges
    // stay sharp.
    uint32_t i0 = m.AddVertex(a, normal, {0, 0});
    uint32_t i1 = m.AddVertex(b, normal, {1, 0});
    uint32_t i2 = m.AddVertex(c, normal, {1, 1});
    uint32_t i3 = m.AddVertex(d, normal, {0, 1});
    m.AddTriangle(i0, i1, i2);
    m.AddTriangle(i0, i2, i3);
}

// Rings of a surface of revolution about y: radius and height per ring, joined in quads.
void AddLathe(MeshData& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& profileNormals, int segments) {
    // Indices are offset by the vertices already present, so a lathe can be added to a mesh that
    // has other parts.
    uint32_t base = static_cast<uint32_t>(m.positions.size());
    int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s <= segments; ++s) {
            // s runs up to and including segments, so the seam has two vertices at the same place,
            // one with u = 0 and one with u = 1. Sharing one would squeeze the whole texture
            // backwards into the last quad.
            float u = static_cast<float>(s) / segments, phi = u * 2 * kPi;
            float cx = std::cos(phi), sz = std::sin(phi);
            Vec3 p{profile[r].x * cx, profile[r].y, profile[r].x * sz};
            Vec3 n{profileNormals[r].x * cx, profileNormals[r].y, profileNormals[r].x * sz};
            // v divides by rings - 1, so a profile needs at least two rings.
            m.AddVertex(p, n.Normalized(), {u, static_cast<float>(r) / (rings - 1)});
        }
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A ring holds segments + 1 vertices. With 24 segments, r = 1 and s = 0 give a = base
            // + 25, b = base + 26, c = base + 50 and d = base + 51.
            uint32_t a = base + r * (segments + 1) + s, b = a + 1;
            uint32_t c = a + (segments + 1), d = c + 1;
            m.AddTriangle(a, b, d);
            m.AddTriangle(a, d, c);
        }
}

void AddDisc(MeshData& m, float y, float radius, Vec3 normal, int segments) {
    uint32_t centre = m.AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
        float phi = static_cast<float>(s) / segments * 2 * kPi;
        float cx = std::cos(phi), sz = std::sin(phi);
        m.AddVertex({radius * cx, y, radius * sz}, normal, {0.5f + 0.5f * cx, 0.5f + 0.5f * sz});
    }
    // A fan around the centre. The rim also repeats its first point at the end, so the last
    // triangle needs no wrap back to the start.
    for (int s = 0; s < segments; ++s) m.AddTriangle(centre, centre + 1 + s, centre + 2 + s);
}

}  // namespace

MeshData MeshData::Cube() {
    MeshData m;
    const float h = 0.5f;
    AddFace(m, {0, 0, -1}, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h});
    AddFace(m, {0, 0, 1}, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h});
    AddFace(m, {1, 0, 0}, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h});
    AddFace(m, {-1, 0, 0}, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h});
    AddFace(m, {0, 1, 0}, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h});
    AddFace(m, {0, -1, 0}, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h});
    m.FixWinding();
    return m;
}

MeshData MeshData::Sphere(int segments, int rings) {
    MeshData m;
    std::vector<Vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        float theta = -kPi / 2 + kPi * r / rings;
        // The unit direction serves as the normal and, halved, as the point on the profile: x is
        // the radius and y the height. At both poles the ring shrinks to practically a point.
        Vec2 n{std::cos(theta), std::sin(theta)};
        profile.push_back(n * 0.5f);
        normals.push_back(n);
    }
    AddLathe(m, profile, normals, segments);
    m.FixWinding();
    return m;
}

MeshData MeshData::Capsule(int segments, int capRings) {
    MeshData m;
    std::vector<Vec2> profile, normals;
    for (int half = 0; half < 2; ++half)
        for (int r = 0; r <= capRings; ++r) {
            // Theta 0 occurs in both halves, at y = -0.5 and at y = 0.5. The quads the lathe puts
            // between those two rings are the straight side.
            float theta = (half == 0 ? -kPi / 2 : 0) + (kPi / 2) * r / capRings;
            Vec2 n{std::cos(theta), std::sin(theta)};
            profile.push_back(n * 0.5f + Vec2{0, half == 0 ? -0.5f : 0.5f});
            normals.push_back(n);
        }
    AddLathe(m, profile, normals, segments);
    m.FixWinding();
    return m;
}

MeshData MeshData::Cylinder(int segments) {
    MeshData m;
    AddLathe(m, {{0.5f, -1}, {0.5f, 1}}, {{1, 0}, {1, 0}}, segments);
    AddDisc(m, 1, 0.5f, {0, 1, 0}, segments);
    AddDisc(m, -1, 0.5f, {0, -1, 0}, segments);
    m.FixWinding();
    return m;
}

MeshData MeshData::Plane(int cells) {
    MeshData m;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            // The size is 10 whatever the cell count; cells only sets how finely it is divided. 10
            // cells give 121 vertices and 200 triangles.
            m.AddVertex({(u - 0.5f) * 10, 0, (v - 0.5f) * 10}, {0, 1, 0}, {u, v});
        }
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            uint32_t a = z * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            m.AddTriangle(a, b, d);
            m.AddTriangle(a, d, c);
        }
    m.FixWinding();
    return m;
}

MeshData MeshData::Quad() {
    MeshData m;
    AddFace(m, {0, 0, -1}, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
    m.FixWinding();
    return m;
}

namespace {

struct NamedShape {
    MeshData::Builder build;
    std::unique_ptr<MeshData> mesh;
};

std::map<std::string, NamedShape, std::less<>>& NamedShapes() {
    // A function-local static is constructed on first use, so registrations from other files'
    // static initialisers find a ready map in whatever order they run.
    static std::map<std::string, NamedShape, std::less<>> shapes;
    return shapes;
}

}  // namespace

const MeshData* MeshData::Builtin(std::string_view name) {
    // All six shapes are built on the first call, whichever name is asked for. Map entries do not
    // move, so the returned pointers stay valid as more shapes are registered.
    static const std::map<std::string, MeshData, std::less<>> shapes = {
        {"cube", Cube()},         {"sphere", Sphere()}, {"capsule", Capsule()},
        {"cylinder", Cylinder()}, {"plane", Plane()},   {"quad", Quad()},
    };
    auto it = shapes.find(name);
    if (it != shapes.end()) return &it->second;
    auto named = NamedShapes().find(name);
    if (named == NamedShapes().end()) return nullptr;
    if (!named->second.mesh) named->second.mesh = std::make_unique<MeshData>(named->second.build());
    return named->second.mesh.get();
}

bool MeshData::RegisterNamed(std::string_view name, Builder build) {
    if (!build) return false;
    // try_emplace leaves an existing entry alone and the result is then false. Built-in names are
    // not checked here, but Builtin finds its own table first.
    return NamedShapes().try_emplace(std::string(name), NamedShape{build, nullptr}).second;
}

}  // namespace fc
