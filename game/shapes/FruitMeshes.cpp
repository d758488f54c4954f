#include "game/shapes/FruitMeshes.h"

#include <cmath>
#include <functional>

namespace Shapes {

using namespace fc;

namespace {

constexpr float kTau = 2 * kPi;

float Smooth(float e0, float e1, float x) {
    float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// A small repeatable noise in 0..1 for colour speckles.
float Hash(float a, float b) {
    float h = std::sin(a * 127.1f + b * 311.7f) * 43758.5453f;
    return h - std::floor(h);
}

Color Mix(Color a, Color b, float t) { return Lerp(a, b, Clamp01(t)); }

// Outward normals guide the winding; the final normals are smoothed from the triangles.
void Finish(MeshData& m, size_t from) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        if (m.indices[i] < from) continue;
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        if (Dot(Cross(b - a, c - a), n) < 0) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
    std::vector<Vec3> smooth(m.positions.size() - from, Vec3{});
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        if (m.indices[i] < from) continue;
        Vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        Vec3 n = Cross(b - a, c - a);
        for (int k = 0; k < 3; ++k) smooth[m.indices[i + k] - from] += n;
    }
    for (size_t i = 0; i < smooth.size(); ++i)
        if (smooth[i].Length() > 1e-12f) m.normals[from + i] = smooth[i].Normalized();
}

// A closed surface of revolution. `shape(t, a)` gives the radius and height at the fraction t
// (0 bottom pole, 1 top pole) and angle a; `paint` its colour. `axis` turns the y-up body into
// place (identity: standing).
struct Lathe {
    int segments = 36;
    int rings = 22;
    std::function<Vec2(float t, float a)> shape;
    std::function<Color(float t, float a, Vec3 p)> paint;
    Quat axis = Quat::Identity();
    Vec3 offset;
};

void AddLathe(MeshData& m, const Lathe& l) {
    const size_t from = m.positions.size();
    auto vertex = [&](float t, float a) {
        Vec2 rh = l.shape(t, a);
        Vec3 local{rh.x * std::cos(a), rh.y, rh.x * std::sin(a)};
        // Outward is across the profile's direction, which also holds in hollows that fold back.
        const float e = 0.002f;
        Vec2 d = l.shape(std::fmin(t + e, 1.0f), a) - l.shape(std::fmax(t - e, 0.0f), a);
        Vec3 outward{d.y * std::cos(a), -d.x, d.y * std::sin(a)};
        if (t <= 0 || t >= 1 || outward.Length() < 1e-9f) outward = {0, t < 0.5f ? -1.0f : 1.0f, 0};
        outward = outward.Normalized();
        Vec3 p = l.axis * local + l.offset;
        uint32_t i = m.AddVertex(p, l.axis * outward, {a / kTau, t});
        m.colors.push_back(l.paint(t, a, local));
        return i;
    };
    const uint32_t bottom = vertex(0, 0);
    const uint32_t first = static_cast<uint32_t>(m.positions.size());
    for (int r = 1; r < l.rings; ++r)
        for (int s = 0; s < l.segments; ++s)
            vertex(static_cast<float>(r) / l.rings, kTau * static_cast<float>(s) / l.segments);
    const uint32_t top = vertex(1, 0);
    auto at = [&](int r, int s) { return first + static_cast<uint32_t>((r - 1) * l.segments + (s % l.segments)); };
    for (int s = 0; s < l.segments; ++s) {
        m.AddTriangle(bottom, at(1, s), at(1, s + 1));
        m.AddTriangle(top, at(l.rings - 1, s + 1), at(l.rings - 1, s));
        for (int r = 1; r + 1 < l.rings; ++r) {
            m.AddTriangle(at(r, s), at(r + 1, s), at(r + 1, s + 1));
            m.AddTriangle(at(r, s), at(r + 1, s + 1), at(r, s + 1));
        }
    }
    Finish(m, from);
}

// A flat leaf between `base` and `tip`, `width` across, bent up along its length; both faces.
void AddLeaf(MeshData& m, Vec3 base, Vec3 tip, Vec3 across, float width, float curl, Color inner, Color outer) {
    const int n = 6;
    Vec3 along = tip - base;
    Vec3 up = Cross(along, across).Normalized();
    for (int side = 0; side < 2; ++side) {
        const size_t from = m.positions.size();
        Vec3 facing = side == 0 ? up : up * -1.0f;
        std::vector<uint32_t> mid, left, right;
        for (int i = 0; i <= n; ++i) {
            float t = static_cast<float>(i) / n;
            float w = width * std::sin(t * kPi) * (1 - 0.3f * t);
            Vec3 c = base + along * t + up * (curl * t * t) + facing * 0.004f;
            Color col = Mix(inner, outer, t);
            mid.push_back(m.AddVertex(c, facing, {0.5f, t}));
            m.colors.push_back(col);
            left.push_back(m.AddVertex(c - across.Normalized() * w + up * (curl * 0.3f * w), facing, {0, t}));
            m.colors.push_back(col);
            right.push_back(m.AddVertex(c + across.Normalized() * w + up * (curl * 0.3f * w), facing, {1, t}));
            m.colors.push_back(col);
        }
        for (int i = 0; i < n; ++i) {
            m.AddTriangle(mid[i], left[i], left[i + 1]);
            m.AddTriangle(mid[i], left[i + 1], mid[i + 1]);
            m.AddTriangle(mid[i], mid[i + 1], right[i + 1]);
            m.AddTriangle(mid[i], right[i + 1], right[i]);
        }
        Finish(m, from);
    }
}

// A tapered round rod from `a` to `b` (a stem).
void AddRod(MeshData& m, Vec3 a, Vec3 b, float ra, float rb, Color ca, Color cb) {
    Vec3 dir = (b - a).Normalized();
    Quat turn = Quat::FromToRotation(Vec3::Up(), dir);
    float length = (b - a).Length();
    Lathe l;
    l.segments = 8;
    l.rings = 4;
    l.shape = [=](float t, float) {
        float r = Lerp(ra, rb, t);
        if (t <= 0 || t >= 1) r *= 0.6f;
        return Vec2{r, t * length};
    };
    l.paint = [=](float t, float, Vec3) { return Mix(ca, cb, t); };
    l.axis = turn;
    l.offset = a;
    AddLathe(m, l);
}

// A small raised seed on a surface point with its outward normal.
void AddSeed(MeshData& m, Vec3 at, Vec3 normal, Vec3 down, float size, Color c) {
    const size_t from = m.positions.size();
    Vec3 side = Cross(normal, down).Normalized();
    Vec3 d = Cross(side, normal).Normalized();
    Vec3 tip = at + normal * (size * 0.5f);
    Vec3 corners[4] = {at + d * size, at + side * (size * 0.6f), at - d * size, at - side * (size * 0.6f)};
    uint32_t t = m.AddVertex(tip, normal, {0.5f, 0.5f});
    m.colors.push_back(c);
    uint32_t k[4];
    for (int i = 0; i < 4; ++i) {
        k[i] = m.AddVertex(corners[i] - normal * 0.004f, (corners[i] - at).Normalized() + normal, {0, 0});
        m.colors.push_back(Mix(c, Color{0.55f, 0.4f, 0.1f, 1}, 0.4f));
    }
    for (int i = 0; i < 4; ++i) m.AddTriangle(t, k[i], k[(i + 1) % 4]);
    Finish(m, from);
}

const Color kStemBrown{0.42f, 0.27f, 0.12f, 1};
const Color kLeafDark{0.16f, 0.45f, 0.12f, 1};
const Color kLeafLight{0.42f, 0.74f, 0.22f, 1};

}  // namespace

MeshData AppleMesh() {
    MeshData m;
    const float h = 0.78f, r = 0.42f;
    Lathe body;
    body.shape = [=](float t, float a) {
        float phi = t * kPi;
        float radius = r * std::sin(phi) * (1 + 0.08f * std::cos(phi)) * (1 + 0.015f * std::sin(5 * a));
        float y = h * (1 - std::cos(phi)) * 0.5f;
        y -= 0.13f * std::exp(-std::pow((kPi - phi) / 0.45f, 2.0f));  // the hollow round the stem
        y += 0.05f * std::exp(-std::pow(phi / 0.4f, 2.0f));           // and the one underneath
        return Vec2{radius, y};
    };
    body.paint = [](float t, float a, Vec3) {
        Color red{0.82f, 0.06f, 0.08f, 1}, deep{0.55f, 0.02f, 0.05f, 1}, blush{0.98f, 0.42f, 0.18f, 1};
        Color c = Mix(red, deep, 0.35f * (1 - t) + 0.25f * Hash(std::floor(a * 9), std::floor(t * 30)));
        c = Mix(c, blush, 0.35f * Smooth(0.55f, 0.95f, t) * (0.5f + 0.5f * std::sin(a * 3)));
        return c;
    };
    AddLathe(m, body);
    const Vec3 stemBase{0, h - 0.12f, 0}, stemTip{0.04f, h + 0.14f, -0.02f};
    AddRod(m, stemBase, stemTip, 0.025f, 0.018f, kStemBrown, Color{0.3f, 0.2f, 0.08f, 1});
    AddLeaf(m, stemBase + Vec3{0.01f, 0.13f, 0}, Vec3{0.27f, h + 0.12f, 0.05f}, {0, 0.2f, 1}, 0.08f, 0.05f, kLeafDark,
            kLeafLight);
    return m;
}

MeshData OrangeMesh() {
    MeshData m;
    const float r = 0.4f;
    Lathe body;
    body.segments = 52;
    body.rings = 30;
    // The peel's pores: small hollows on a fine grid, darker at their bottoms.
    auto pore = [](float t, float a) {
        float u = a * 26 / kTau, v = t * 20;
        float du = u - std::floor(u) - 0.5f, dv = v - std::floor(v) - 0.5f;
        float jitter = Hash(std::floor(u), std::floor(v));
        return Smooth(0.28f, 0.0f, std::sqrt(du * du + dv * dv) + 0.1f * jitter) * std::sin(t * kPi);
    };
    body.shape = [=](float t, float a) {
        float phi = t * kPi;
        float radius = r * std::sin(phi) * (1 - 0.012f * pore(t, a));
        return Vec2{radius, r * 0.92f * (1 - std::cos(phi)) - 0.01f * pore(t, a) * std::cos(phi)};
    };
    body.paint = [=](float t, float a, Vec3) {
        Color orange{1.0f, 0.55f, 0.04f, 1}, dark{0.86f, 0.36f, 0.02f, 1}, light{1.0f, 0.7f, 0.22f, 1};
        Color c = Mix(orange, light, 0.4f * Hash(std::floor(a * 20), std::floor(t * 28)));
        return Mix(c, dark, 0.6f * pore(t, a) + 0.2f * (1 - t));
    };
    AddLathe(m, body);
    const float top = r * 1.84f;
    AddRod(m, {0, top - 0.03f, 0}, {0, top + 0.04f, 0}, 0.03f, 0.02f, Color{0.35f, 0.45f, 0.12f, 1}, kStemBrown);
    AddLeaf(m, {0.01f, top + 0.02f, 0}, {0.2f, top + 0.06f, -0.1f}, {0.3f, 0.2f, 1}, 0.075f, 0.04f, kLeafDark,
            kLeafLight);
    return m;
}

MeshData PineappleMesh() {
    MeshData m;
    const float h = 0.72f, r = 0.3f;
    Lathe body;
    body.segments = 32;
    body.rings = 24;
    // Diamond-shaped eyes in crossing spirals, each one bulging a little.
    auto cell = [](float t, float a) {
        float u = a * 8 / kTau + t * 5, v = a * 8 / kTau - t * 5;
        float du = u - std::floor(u) - 0.5f, dv = v - std::floor(v) - 0.5f;
        return std::fabs(du) + std::fabs(dv);  // 0 at an eye's middle, 0.5 at its rim
    };
    body.shape = [=](float t, float a) {
        float phi = t * kPi;
        float bulge = (0.5f - cell(t, a)) * 0.05f * std::sin(phi);
        float radius = r * std::pow(std::sin(phi), 0.8f) * (1 + bulge) * (1 - 0.12f * t);
        return Vec2{radius, h * (1 - std::cos(phi)) * 0.5f};
    };
    body.paint = [=](float t, float a, Vec3) {
        Color gold{0.93f, 0.68f, 0.16f, 1}, brown{0.5f, 0.3f, 0.08f, 1}, green{0.55f, 0.6f, 0.15f, 1};
        float c = cell(t, a);
        Color base = Mix(gold, green, 0.35f * Smooth(0.6f, 1.0f, t) + 0.25f * Smooth(0.3f, 0.0f, t));
        return Mix(base, brown, Smooth(0.3f, 0.48f, c) * 0.85f + (c < 0.08f ? 0.5f : 0.0f));
    };
    AddLathe(m, body);
    // The crown: two rings of long spiky leaves, the inner ones upright.
    const float top = h - 0.02f;
    for (int layer = 0; layer < 3; ++layer) {
        int count = 7 - layer;
        float lean = 0.75f - 0.3f * layer, length = 0.32f + 0.1f * layer;
        for (int i = 0; i < count; ++i) {
            float a = kTau * (static_cast<float>(i) + 0.5f * layer) / count;
            Vec3 out{std::cos(a), 0, std::sin(a)};
            Vec3 base = Vec3{0, top, 0} + out * 0.03f;
            Vec3 tip = base + (out * lean + Vec3::Up() * (1 - lean * 0.5f)).Normalized() * length;
            AddLeaf(m, base, tip, Cross(out, Vec3::Up()), 0.045f, -0.04f, Color{0.1f, 0.38f, 0.12f, 1},
                    Color{0.3f, 0.62f, 0.2f, 1});
        }
    }
    return m;
}

MeshData StrawberryMesh() {
    MeshData m;
    const float h = 0.72f, r = 0.34f;
    // Heart-shaped: round shoulders at the top, a blunt point at the bottom.
    auto profile = [=](float t) {
        float phi = t * kPi;
        float radius = r * std::sin(phi) * (0.35f + 0.65f * std::pow(t, 0.55f)) * (1 - 0.25f * Smooth(0.8f, 1.0f, t));
        return Vec2{radius, h * (1 - std::cos(phi)) * 0.5f};
    };
    Lathe body;
    body.shape = [=](float t, float) { return profile(t); };
    body.paint = [](float t, float a, Vec3) {
        Color red{0.9f, 0.05f, 0.12f, 1}, deep{0.62f, 0.02f, 0.08f, 1}, pale{1.0f, 0.45f, 0.4f, 1};
        Color c = Mix(red, deep, 0.3f * Hash(std::floor(a * 7), std::floor(t * 12)) + 0.2f * (1 - t));
        return Mix(c, pale, 0.5f * Smooth(0.82f, 0.97f, t));
    };
    AddLathe(m, body);
    // Seeds in a lattice of offset rings over the red.
    const Color seed{0.98f, 0.86f, 0.3f, 1};
    for (int ring = 0; ring < 9; ++ring) {
        float t = 0.12f + 0.085f * ring;
        int count = static_cast<int>(6 + 14 * profile(t).x / r);
        for (int i = 0; i < count; ++i) {
            float a = kTau * (i + 0.5f * (ring % 2)) / count;
            Vec2 rh = profile(t);
            Vec2 next = profile(t + 0.01f);
            Vec3 p{rh.x * std::cos(a), rh.y, rh.x * std::sin(a)};
            Vec3 slope{(next.x - rh.x) * std::cos(a), next.y - rh.y, (next.x - rh.x) * std::sin(a)};
            Vec3 around{-std::sin(a), 0, std::cos(a)};
            Vec3 n = Cross(slope, around).Normalized();
            if (Dot(n, Vec3{std::cos(a), 0, std::sin(a)}) < 0) n = n * -1.0f;
            AddSeed(m, p, n, slope.Normalized() * -1.0f, 0.022f, seed);
        }
    }
    // The green star of sepals on top, and the little stem.
    const Vec3 crown{0, h - 0.03f, 0};
    for (int i = 0; i < 7; ++i) {
        float a = kTau * i / 7;
        Vec3 out{std::cos(a), 0, std::sin(a)};
        AddLeaf(m, crown, crown + out * 0.26f + Vec3{0, -0.05f, 0}, Cross(out, Vec3::Up()), 0.05f, 0.05f,
                Color{0.12f, 0.42f, 0.1f, 1}, Color{0.3f, 0.62f, 0.18f, 1});
    }
    AddRod(m, crown, crown + Vec3{0.02f, 0.13f, 0}, 0.022f, 0.016f, Color{0.2f, 0.45f, 0.12f, 1},
           Color{0.3f, 0.5f, 0.15f, 1});
    return m;
}

MeshData WatermelonMesh() {
    MeshData m;
    const float length = 0.86f, r = 0.3f;
    Lathe body;
    body.segments = 44;
    body.rings = 20;
    // Lying along the running direction: the poles at the front and the back.
    body.shape = [=](float t, float a) {
        float phi = t * kPi;
        return Vec2{r * std::sin(phi) * (1 + 0.02f * std::sin(3 * a)), length * (1 - std::cos(phi)) * 0.5f};
    };
    body.paint = [](float t, float a, Vec3) {
        Color light{0.5f, 0.76f, 0.3f, 1}, dark{0.08f, 0.34f, 0.1f, 1};
        // Wavy dark stripes from pole to pole.
        float stripe = std::sin(a * 9 + 0.45f * std::sin(t * 14) + 0.2f * std::sin(t * 31 + a));
        Color c = Mix(light, dark, Smooth(0.05f, 0.35f, stripe));
        return Mix(c, Color{0.35f, 0.55f, 0.2f, 1}, 0.25f * Hash(std::floor(a * 12), std::floor(t * 20)));
    };
    body.axis = Quat::FromToRotation(Vec3::Up(), Vec3::Forward());
    body.offset = {0, r * 0.95f, -length * 0.5f};
    AddLathe(m, body);
    const Vec3 end{0, r * 0.95f, length * 0.5f - 0.02f};
    AddRod(m, end - Vec3{0, 0, 0.02f}, end + Vec3{0, 0.03f, 0.07f}, 0.02f, 0.012f, Color{0.45f, 0.5f, 0.2f, 1},
           kStemBrown);
    return m;
}

namespace {
const bool kRegistered [[maybe_unused]] =
    MeshData::RegisterNamed("Apple", AppleMesh) && MeshData::RegisterNamed("Orange", OrangeMesh) &&
    MeshData::RegisterNamed("Pineapple", PineappleMesh) && MeshData::RegisterNamed("Strawberry", StrawberryMesh) &&
    MeshData::RegisterNamed("Watermelon", WatermelonMesh);
}  // namespace

}  // namespace Shapes
