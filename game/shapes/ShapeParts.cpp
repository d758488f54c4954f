#include "game/shapes/ShapeParts.h"

#include <cmath>

namespace Shapes {

using namespace fc;

// Appends `part` scaled, turned and moved, in one colour.
void Put(MeshData& out, const MeshData& part, Vec3 position, Vec3 scale, Quat rotation, Color c) {
    uint32_t base = static_cast<uint32_t>(out.positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        Vec3 p = part.positions[i];
        Vec3 n = part.normals[i];
        out.positions.push_back(position + rotation * Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z});
        out.normals.push_back((rotation * Vec3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).Normalized());
        out.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{0, 0});
        out.colors.push_back(c);
    }
    for (uint32_t idx : part.indices) out.indices.push_back(base + idx);
}

void Box(MeshData& out, Vec3 centre, Vec3 size, Color c, Quat r) {
    static const MeshData cube = MeshData::Cube();
    Put(out, cube, centre, size, r, c);
}

// A cylinder whose axis runs along `axis` (unit), `length` long, `diameter` across.
void Rod(MeshData& out, Vec3 centre, Vec3 axis, float length, float diameter, Color c) {
    static const MeshData cylinder = MeshData::Cylinder(20);
    Put(out, cylinder, centre, {diameter, length * 0.5f, diameter}, Quat::FromToRotation(Vec3::Up(), axis), c);
}

// A flat outline in the xy plane (counter-clockwise seen from -z, convex), extruded along z.
void Prism(MeshData& out, const std::vector<Vec2>& outline, float z0, float z1, Color face, Color side) {
    MeshData m;
    const size_t n = outline.size();
    auto cap = [&](float z, Vec3 normal, bool flip, Color c) {
        uint32_t centre = m.AddVertex({0, 0, z}, normal, {0, 0});
        Vec2 mid{0, 0};
        for (Vec2 p : outline) mid = mid + p * (1.0f / static_cast<float>(n));
        m.positions[centre] = {mid.x, mid.y, z};
        m.colors.push_back(c);
        uint32_t first = static_cast<uint32_t>(m.positions.size());
        for (Vec2 p : outline) {
            m.AddVertex({p.x, p.y, z}, normal, {p.x, p.y});
            m.colors.push_back(c);
        }
        for (size_t i = 0; i < n; ++i) {
            uint32_t a = first + static_cast<uint32_t>(i), b = first + static_cast<uint32_t>((i + 1) % n);
            if (flip)
                m.AddTriangle(centre, b, a);
            else
                m.AddTriangle(centre, a, b);
        }
    };
    cap(z0, {0, 0, -1}, false, face);
    cap(z1, {0, 0, 1}, true, face);
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i], b = outline[(i + 1) % n];
        Vec2 d = b - a;
        Vec3 normal = Vec3{d.y, -d.x, 0}.Normalized();
        uint32_t v0 = m.AddVertex({a.x, a.y, z0}, normal, {0, 0});
        uint32_t v1 = m.AddVertex({b.x, b.y, z0}, normal, {1, 0});
        uint32_t v2 = m.AddVertex({b.x, b.y, z1}, normal, {1, 1});
        uint32_t v3 = m.AddVertex({a.x, a.y, z1}, normal, {0, 1});
        for (int k = 0; k < 4; ++k) m.colors.push_back(side);
        m.AddTriangle(v0, v1, v2);
        m.AddTriangle(v0, v2, v3);
    }
    m.FixWinding();
    uint32_t base = static_cast<uint32_t>(out.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        out.positions.push_back(m.positions[i]);
        out.normals.push_back(m.normals[i]);
        out.uvs.push_back(m.uvs[i]);
        out.colors.push_back(m.colors[i]);
    }
    for (uint32_t idx : m.indices) out.indices.push_back(base + idx);
}

}  // namespace Shapes
