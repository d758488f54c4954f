#include "game/shapes/KitchenMeshes.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Shapes {

using fc::Color;
using fc::MeshData;
using fc::Quat;
using fc::Vec2;
using fc::Vec3;

namespace {

constexpr float kPi = 3.14159265f;

// Appends `part` moved, scaled and turned, in one colour.
void Put(MeshData& out, const MeshData& part, Vec3 at, Vec3 scale, Quat turn, Color c) {
    const auto base = static_cast<uint32_t>(out.positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        Vec3 p = part.positions[i], n = part.normals[i];
        out.positions.push_back(at + turn * Vec3{p.x * scale.x, p.y * scale.y, p.z * scale.z});
        out.normals.push_back((turn * Vec3{n.x / scale.x, n.y / scale.y, n.z / scale.z}).Normalized());
        out.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
        out.colors.push_back(c);
    }
    for (uint32_t index : part.indices) out.indices.push_back(base + index);
}

void Block(MeshData& out, Vec3 at, Vec3 size, Color c, Quat turn = Quat::Identity()) {
    static const MeshData cube = MeshData::Cube();
    Put(out, cube, at, size, turn, c);
}

void Ball(MeshData& out, Vec3 at, Vec3 size, Color c) {
    static const MeshData sphere = MeshData::Sphere(14, 10);
    Put(out, sphere, at, size, Quat::Identity(), c);
}

// A round shape turned on a lathe: (radius, height) rings from the bottom up, each band between
// two rings in the colour of its lower ring; closed at the bottom and at the top.
void Lathe(MeshData& out, const std::vector<std::pair<Vec2, Color>>& rings, int sides = 20) {
    MeshData m;
    auto ringAt = [&](Vec2 rh, float a) { return Vec3{rh.x * std::cos(a), rh.y, rh.x * std::sin(a)}; };
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        Vec2 lo = rings[k].first, hi = rings[k + 1].first;
        Vec2 d = hi - lo;
        for (int s = 0; s < sides; ++s) {
            float a0 = 2 * kPi * s / sides, a1 = 2 * kPi * (s + 1) / sides;
            auto normal = [&](float a) { return Vec3{d.y * std::cos(a), -d.x, d.y * std::sin(a)}.Normalized(); };
            uint32_t v0 = m.AddVertex(ringAt(lo, a0), normal(a0), {0, 0});
            uint32_t v1 = m.AddVertex(ringAt(lo, a1), normal(a1), {1, 0});
            uint32_t v2 = m.AddVertex(ringAt(hi, a1), normal(a1), {1, 1});
            uint32_t v3 = m.AddVertex(ringAt(hi, a0), normal(a0), {0, 1});
            for (int i = 0; i < 4; ++i) m.colors.push_back(rings[k].second);
            m.AddTriangle(v0, v1, v2);
            m.AddTriangle(v0, v2, v3);
        }
    }
    auto cap = [&](const std::pair<Vec2, Color>& ring, float ny) {
        uint32_t centre = m.AddVertex({0, ring.first.y, 0}, {0, ny, 0}, {0.5f, 0.5f});
        m.colors.push_back(ring.second);
        for (int s = 0; s < sides; ++s) {
            float a0 = 2 * kPi * s / sides, a1 = 2 * kPi * (s + 1) / sides;
            uint32_t v0 = m.AddVertex(ringAt(ring.first, a0), {0, ny, 0}, {0, 0});
            uint32_t v1 = m.AddVertex(ringAt(ring.first, a1), {0, ny, 0}, {1, 0});
            m.colors.push_back(ring.second);
            m.colors.push_back(ring.second);
            m.AddTriangle(centre, v0, v1);
        }
    };
    cap(rings.front(), -1);
    cap(rings.back(), 1);
    m.FixWinding();
    const auto base = static_cast<uint32_t>(out.positions.size());
    out.positions.insert(out.positions.end(), m.positions.begin(), m.positions.end());
    out.normals.insert(out.normals.end(), m.normals.begin(), m.normals.end());
    out.uvs.insert(out.uvs.end(), m.uvs.begin(), m.uvs.end());
    out.colors.insert(out.colors.end(), m.colors.begin(), m.colors.end());
    for (uint32_t index : m.indices) out.indices.push_back(base + index);
}

const Color kRed{0.92f, 0.2f, 0.18f, 1}, kOrange{1, 0.55f, 0.1f, 1}, kYellow{1, 0.85f, 0.2f, 1},
    kGreen{0.35f, 0.75f, 0.25f, 1}, kLeaf{0.2f, 0.62f, 0.28f, 1}, kWood{0.78f, 0.55f, 0.32f, 1},
    kDarkWood{0.55f, 0.35f, 0.2f, 1}, kCream{1, 0.96f, 0.88f, 1}, kTerracotta{0.85f, 0.42f, 0.25f, 1};

// A heap of fruit on top of a bowl or a crate, `radius` across, at `height`.
void FruitHeap(MeshData& m, float radius, float height) {
    const Color kinds[] = {kRed, kOrange, kYellow, kGreen, kRed, kOrange, kYellow};
    for (int i = 0; i < 7; ++i) {
        float a = 2 * kPi * i / 6, r = i == 6 ? 0 : radius * 0.55f;
        float size = radius * (i == 6 ? 0.62f : 0.55f);
        Ball(m, {r * std::cos(a), height + (i == 6 ? size * 0.45f : 0), r * std::sin(a)}, Vec3::One() * size, kinds[i]);
    }
}

}  // namespace

// A storage jar: a glassy blue body with a white label band and a red lid with its knob.
MeshData JarMesh() {
    MeshData m;
    const Color glass{0.62f, 0.85f, 0.95f, 1}, label{1, 1, 0.96f, 1};
    Lathe(m, {{{0.42f, 0}, glass},
              {{0.5f, 0.08f}, glass},
              {{0.5f, 0.45f}, label},
              {{0.5f, 0.75f}, glass},
              {{0.46f, 1.05f}, glass},
              {{0.36f, 1.15f}, glass}});
    Lathe(m, {{{0.41f, 1.12f}, kRed}, {{0.41f, 1.28f}, kRed}, {{0.3f, 1.32f}, kRed}});
    Ball(m, {0, 1.36f, 0}, {0.16f, 0.12f, 0.16f}, kRed);
    return m;
}

// A wide ceramic bowl heaped with fruit.
MeshData FruitBowlMesh() {
    MeshData m;
    const Color bowl{0.25f, 0.55f, 0.95f, 1}, rim{1, 1, 1, 1};
    Lathe(
        m,
        {{{0.28f, 0}, bowl}, {{0.32f, 0.05f}, bowl}, {{0.5f, 0.2f}, bowl}, {{0.58f, 0.36f}, rim}, {{0.6f, 0.4f}, rim}},
        24);
    FruitHeap(m, 0.5f, 0.45f);
    return m;
}

// A slatted wooden crate full of fruit.
MeshData FruitCrateMesh() {
    MeshData m;
    const float w = 1.0f, d = 0.7f, h = 0.55f;
    Block(m, {0, 0.03f, 0}, {w, 0.06f, d}, kDarkWood);
    for (int row = 0; row < 3; ++row) {
        float y = 0.1f + row * 0.17f;
        Block(m, {0, y, d / 2}, {w, 0.12f, 0.04f}, kWood);
        Block(m, {0, y, -d / 2}, {w, 0.12f, 0.04f}, kWood);
        Block(m, {w / 2, y, 0}, {0.04f, 0.12f, d}, kWood);
        Block(m, {-w / 2, y, 0}, {0.04f, 0.12f, d}, kWood);
    }
    for (float x : {-w / 2, w / 2})
        for (float z : {-d / 2, d / 2}) Block(m, {x, h / 2, z}, {0.07f, h, 0.07f}, kDarkWood);
    const Color kinds[] = {kRed, kOrange, kYellow, kGreen};
    int k = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j)
            Ball(m, {-0.3f + i * 0.3f, h - 0.05f, -0.15f + j * 0.3f}, Vec3::One() * 0.3f, kinds[k++ % 4]);
    return m;
}

// A potted herb: a terracotta pot and a round bush of leaves.
MeshData PlantMesh() {
    MeshData m;
    Lathe(m, {{{0.26f, 0}, kTerracotta},
              {{0.34f, 0.42f}, kTerracotta},
              {{0.38f, 0.44f}, kTerracotta},
              {{0.38f, 0.52f}, kTerracotta}});
    Block(m, {0, 0.6f, 0}, {0.06f, 0.3f, 0.06f}, kDarkWood);
    const Vec3 leaves[] = {
        {0, 0.95f, 0}, {0.22f, 0.82f, 0.05f}, {-0.2f, 0.85f, -0.08f}, {0.05f, 0.8f, 0.22f}, {-0.05f, 0.84f, -0.22f}};
    for (const Vec3& at : leaves) Ball(m, at, {0.42f, 0.34f, 0.42f}, kLeaf);
    Ball(m, {0.1f, 1.1f, 0.05f}, {0.3f, 0.26f, 0.3f}, kGreen);
    return m;
}

// A big mug with a stripe and a handle.
MeshData MugMesh() {
    MeshData m;
    const Color body{1, 0.45f, 0.55f, 1}, stripe{1, 1, 1, 1}, coffee{0.35f, 0.2f, 0.12f, 1};
    Lathe(m, {{{0.36f, 0}, body},
              {{0.4f, 0.05f}, body},
              {{0.4f, 0.35f}, stripe},
              {{0.4f, 0.45f}, body},
              {{0.4f, 0.8f}, body}});
    Lathe(m, {{{0.34f, 0.7f}, coffee}, {{0.34f, 0.78f}, coffee}});
    Block(m, {0.48f, 0.62f, 0}, {0.18f, 0.08f, 0.1f}, body);
    Block(m, {0.48f, 0.22f, 0}, {0.18f, 0.08f, 0.1f}, body);
    Block(m, {0.56f, 0.42f, 0}, {0.08f, 0.46f, 0.1f}, body);
    return m;
}

// A wooden rolling pin lying on the counter.
MeshData RollingPinMesh() {
    MeshData m;
    const Quat along = Quat::FromToRotation(Vec3::Up(), Vec3::Right());
    static const MeshData cylinder = MeshData::Cylinder(20);
    Put(m, cylinder, {0, 0.22f, 0}, {0.42f, 0.6f, 0.42f}, along, kWood);
    for (float x : {-0.8f, 0.8f}) Put(m, cylinder, {x, 0.22f, 0}, {0.16f, 0.2f, 0.16f}, along, kDarkWood);
    for (float x : {-1.02f, 1.02f}) Ball(m, {x, 0.22f, 0}, {0.2f, 0.2f, 0.2f}, kDarkWood);
    return m;
}

// A chopping board with its handle, a lemon half and a few slices on it.
MeshData CuttingBoardMesh() {
    MeshData m;
    Block(m, {0, 0.05f, 0}, {1.2f, 0.1f, 0.75f}, kWood);
    Block(m, {0.75f, 0.05f, 0}, {0.32f, 0.1f, 0.22f}, kWood);
    Block(m, {0, 0.101f, 0}, {1.1f, 0.004f, 0.65f}, Color{0.86f, 0.64f, 0.4f, 1});
    Ball(m, {-0.25f, 0.12f, 0.05f}, {0.34f, 0.26f, 0.34f}, kYellow);
    for (int i = 0; i < 3; ++i) Ball(m, {0.1f + i * 0.16f, 0.12f, -0.12f + i * 0.08f}, {0.2f, 0.04f, 0.2f}, kOrange);
    return m;
}

namespace {
const bool kRegistered [[maybe_unused]] =
    MeshData::RegisterNamed("Jar", JarMesh) && MeshData::RegisterNamed("Fruit Bowl", FruitBowlMesh) &&
    MeshData::RegisterNamed("Fruit Crate", FruitCrateMesh) && MeshData::RegisterNamed("Plant", PlantMesh) &&
    MeshData::RegisterNamed("Mug", MugMesh) && MeshData::RegisterNamed("Rolling Pin", RollingPinMesh) &&
    MeshData::RegisterNamed("Cutting Board", CuttingBoardMesh);
}  // namespace

}  // namespace Shapes
