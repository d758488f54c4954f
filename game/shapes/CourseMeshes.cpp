#include "game/shapes/CourseMeshes.h"

#include <cmath>

#include "game/shapes/ShapeParts.h"

namespace Shapes {

using namespace fc;

namespace {

const Color kWood{0.62f, 0.38f, 0.18f, 1};
const Color kDarkWood{0.42f, 0.24f, 0.1f, 1};
const Color kSteel{0.78f, 0.8f, 0.84f, 1};
const Color kDarkSteel{0.45f, 0.47f, 0.52f, 1};
const Color kBlack{0.1f, 0.1f, 0.12f, 1};

const bool kRegistered [[maybe_unused]] =
    MeshData::RegisterNamed("Hammer", HammerMesh) && MeshData::RegisterNamed("Knife", KnifeMesh) &&
    MeshData::RegisterNamed("Grater", GraterMesh) && MeshData::RegisterNamed("Gate Frame", GateFrameMesh) &&
    MeshData::RegisterNamed("Gate Panel", GatePanelMesh) && MeshData::RegisterNamed("Ramp", RampMesh) &&
    MeshData::RegisterNamed("Finish Line", FinishLineMesh) && MeshData::RegisterNamed("Jump Pad", JumpPadMesh) &&
    MeshData::RegisterNamed("Water", WaterMesh) && MeshData::RegisterNamed("Hole", HoleMesh);

}  // namespace

// A mallet: a long wooden handle and a big steel head at its far end, lying on its side.
MeshData HammerMesh() {
    MeshData m;
    const float y = 0.6f;
    Rod(m, {1.9f, y, 0}, Vec3::Right(), 3.8f, 0.26f, kWood);
    Rod(m, {0.25f, y, 0}, Vec3::Right(), 0.5f, 0.32f, kDarkWood);  // grip end
    Rod(m, {4.35f, y, 0}, Vec3::Forward(), 1.9f, 1.2f, kSteel);    // head
    Rod(m, {4.35f, y, 0.97f}, Vec3::Forward(), 0.08f, 1.05f, kDarkSteel);
    Rod(m, {4.35f, y, -0.97f}, Vec3::Forward(), 0.08f, 1.05f, kDarkSteel);
    Rod(m, {4.35f, y, 0}, Vec3::Forward(), 0.35f, 1.26f, kDarkWood);  // band where the handle goes in
    return m;
}

// A chef's knife standing on its edge: black handle with rivets, a bolster and a wide blade whose
// edge sweeps up to the tip.
MeshData KnifeMesh() {
    MeshData m;
    Box(m, {0.65f, 0.75f, 0}, {1.3f, 0.42f, 0.26f}, kBlack);
    for (float x : {0.3f, 0.65f, 1.0f}) Rod(m, {x, 0.75f, 0}, Vec3::Forward(), 0.3f, 0.1f, kSteel);
    Box(m, {1.4f, 0.72f, 0}, {0.18f, 0.55f, 0.2f}, kDarkSteel);
    std::vector<Vec2> blade = {{1.45f, 0.02f}, {3.6f, 0.05f}, {4.6f, 0.3f}, {5.3f, 1.05f}, {1.45f, 1.05f}};
    Prism(m, blade, -0.05f, 0.05f, kSteel, {0.92f, 0.94f, 0.97f, 1});
    // The sharpened edge catches the light.
    std::vector<Vec2> edge = {{1.45f, 0.0f}, {3.6f, 0.03f}, {4.6f, 0.28f}, {4.7f, 0.4f}, {3.6f, 0.17f}, {1.45f, 0.14f}};
    Prism(m, edge, -0.055f, 0.055f, {0.97f, 0.98f, 1, 1}, {0.97f, 0.98f, 1, 1});
    return m;
}

// A box grater: four steel sides full of dark grating holes and a black handle on top.
MeshData GraterMesh() {
    MeshData m;
    const Vec3 size{1.6f, 2.2f, 1.3f};
    Box(m, {0, size.y * 0.5f, 0}, size, kSteel);
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 4; ++col) {
            float y = 0.35f + row * 0.3f;
            float x = -0.54f + col * 0.36f + (row % 2) * 0.12f;
            Box(m, {x, y, -size.z * 0.5f - 0.005f}, {0.16f, 0.08f, 0.02f}, kBlack);
            Box(m, {x, y, size.z * 0.5f + 0.005f}, {0.16f, 0.08f, 0.02f}, kBlack);
            float z = -0.42f + col * 0.28f;
            Box(m, {size.x * 0.5f + 0.005f, y, z}, {0.02f, 0.08f, 0.14f}, kDarkSteel);
            Box(m, {-size.x * 0.5f - 0.005f, y, z}, {0.02f, 0.08f, 0.14f}, kDarkSteel);
        }
    Box(m, {0, size.y + 0.02f, 0}, {size.x + 0.06f, 0.06f, size.z + 0.06f}, kDarkSteel);
    Box(m, {-0.55f, size.y + 0.3f, 0}, {0.16f, 0.6f, 0.22f}, kBlack);
    Box(m, {0.55f, size.y + 0.3f, 0}, {0.16f, 0.6f, 0.22f}, kBlack);
    Box(m, {0, size.y + 0.62f, 0}, {1.26f, 0.16f, 0.26f}, kBlack);
    return m;
}

// The see-through panel of a gate, 3.4 wide and 2.6 tall from y 0.3; the gate's material colours it.
MeshData GatePanelMesh() {
    MeshData m;
    Box(m, {0, 1.6f, 0}, {3.4f, 2.6f, 0.06f}, Color::White());
    return m;
}

// Two white posts standing on the track and a top bar around the gate panel.
MeshData GateFrameMesh() {
    MeshData m;
    const Color white{0.97f, 0.97f, 0.97f, 1};
    for (float x : {-1.76f, 1.76f}) {
        Box(m, {x, 1.5f, 0}, {0.14f, 3.0f, 0.16f}, white);
        Rod(m, {x, 0.05f, 0}, Vec3::Up(), 0.1f, 0.4f, {0.3f, 0.3f, 0.35f, 1});
    }
    Box(m, {0, 2.95f, 0}, {3.66f, 0.14f, 0.18f}, white);
    return m;
}

// A wedge rising along +z, 1 wide, 1 long and 1 high; v runs along its length so the texture
// scroll moves up the slope.
MeshData RampMesh() {
    MeshData m;
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Vec2 ua, Vec2 ub, Vec2 uc, Vec2 ud) {
        uint32_t i0 = m.AddVertex(a, n, ua), i1 = m.AddVertex(b, n, ub), i2 = m.AddVertex(c, n, uc),
                 i3 = m.AddVertex(d, n, ud);
        m.AddTriangle(i0, i1, i2);
        m.AddTriangle(i0, i2, i3);
    };
    Vec3 slope = Vec3{0, 1, -1}.Normalized();
    quad({-0.5f, 0, -0.5f}, {-0.5f, 1, 0.5f}, {0.5f, 1, 0.5f}, {0.5f, 0, -0.5f}, slope, {0, 0}, {0, 1}, {1, 1}, {1, 0});
    quad({-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}, {0, 0, 1}, {0, 0}, {1, 0}, {1, 1},
         {0, 1});
    uint32_t a = m.AddVertex({-0.5f, 0, -0.5f}, {-1, 0, 0}, {0, 0}),
             b = m.AddVertex({-0.5f, 0, 0.5f}, {-1, 0, 0}, {1, 0}),
             c = m.AddVertex({-0.5f, 1, 0.5f}, {-1, 0, 0}, {1, 1});
    m.AddTriangle(a, b, c);
    a = m.AddVertex({0.5f, 0, -0.5f}, {1, 0, 0}, {0, 0});
    b = m.AddVertex({0.5f, 0, 0.5f}, {1, 0, 0}, {1, 0});
    c = m.AddVertex({0.5f, 1, 0.5f}, {1, 0, 0}, {1, 1});
    m.AddTriangle(a, c, b);
    m.FixWinding();
    m.colors.assign(m.positions.size(), Color::White());
    return m;
}

// A chequered strip across the track, 1 wide and 1 deep, under an arch with a banner.
MeshData FinishLineMesh() {
    MeshData m;
    const int cols = 14, rows = 2;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Color colour = (r + c) % 2 ? kBlack : Color{0.97f, 0.97f, 0.97f, 1};
            Box(m, {-0.5f + (c + 0.5f) / cols, 0.005f, -0.5f + (r + 0.5f) / rows}, {1.0f / cols, 0.01f, 1.0f / rows},
                colour);
        }
    return m;
}

// A round spring pad with a yellow arrow pointing ahead.
MeshData JumpPadMesh() {
    MeshData m;
    Rod(m, {0, 0.06f, 0}, Vec3::Up(), 0.12f, 1.0f, {0.95f, 0.45f, 0.1f, 1});
    Rod(m, {0, 0.13f, 0}, Vec3::Up(), 0.04f, 0.82f, {0.25f, 0.25f, 0.3f, 1});
    std::vector<Vec2> arrow = {{-0.12f, -0.3f}, {0.12f, -0.3f},  {0.12f, 0.02f}, {0.26f, 0.02f},
                               {0, 0.32f},      {-0.26f, 0.02f}, {-0.12f, 0.02f}};
    MeshData flat;
    Prism(flat, arrow, -0.02f, 0.02f, Color::Yellow(), Color::Yellow());
    Put(m, flat, {0, 0.17f, 0}, Vec3::One(), Quat::Euler(90, 0, 0), Color::Yellow());
    return m;
}

// A water surface 1 by 1 with soft lighter ripples.
MeshData WaterMesh() {
    MeshData m;
    const int n = 8;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            float shade = 0.9f + 0.1f * std::sin(static_cast<float>(r * 3 + c * 5));
            Box(m, {-0.5f + (c + 0.5f) / n, 0, -0.5f + (r + 0.5f) / n}, {1.0f / n, 0.02f, 1.0f / n},
                {0.2f * shade, 0.55f * shade, 0.9f * shade, 1});
        }
    return m;
}

// A hole cut into the track: a dark lip round the opening, walls going down into the dark and a
// black bottom. Unit footprint in x and z, depth in metres. The walls lie below the track's top,
// so the track shows them only where the opening's depth mask keeps the track from being drawn.
MeshData HoleMesh() {
    MeshData m;
    const float outer = 0.5f, inner = 0.445f, lip = 0.025f, depth = 1.5f;
    auto quad = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n, Color ca, Color cb, Color cc, Color cd) {
        uint32_t i0 = m.AddVertex(a, n, {0, 0}), i1 = m.AddVertex(b, n, {1, 0}), i2 = m.AddVertex(c, n, {1, 1}),
                 i3 = m.AddVertex(d, n, {0, 1});
        m.colors.insert(m.colors.end(), {ca, cb, cc, cd});
        m.AddTriangle(i0, i1, i2);
        m.AddTriangle(i0, i2, i3);
    };
    auto shade = [](Color c, float k) { return Color{c.r * k, c.g * k, c.b * k, 1}; };
    const Color lipOuter{0.24f, 0.11f, 0.05f, 1}, lipInner{0.07f, 0.035f, 0.025f, 1};
    const Color wall{0.52f, 0.31f, 0.18f, 1}, bottom{0.02f, 0.015f, 0.015f, 1};
    // Corners of a ring at half-width w, counter-clockwise from the near left as seen from above.
    auto corner = [](float w, int k, float y) {
        const float xs[] = {-1, 1, 1, -1}, zs[] = {-1, -1, 1, 1};
        return Vec3{xs[k % 4] * w, y, zs[k % 4] * w};
    };
    // The far wall faces the oncoming crowd and catches the most light; the near one the least.
    const float sideLight[] = {0.7f, 0.85f, 1.15f, 0.85f};  // near, right, far, left
    const float rows[] = {lip, -0.25f, -0.7f, -depth};
    const float fade[] = {1.0f, 0.6f, 0.3f, 0.06f};
    for (int k = 0; k < 4; ++k) {
        Vec3 a = corner(inner, k, 0), b = corner(inner, k + 1, 0);
        Vec3 inward = -Vec3{(a.x + b.x) * 0.5f, 0, (a.z + b.z) * 0.5f}.Normalized();
        // The lip: from the track's surface up a little and over to the opening, darkening inwards.
        Vec3 oa = corner(outer, k, 0), ob = corner(outer, k + 1, 0);
        Vec3 up{0, lip, 0};
        quad(oa, ob, ob + up, oa + up, -inward, lipOuter, lipOuter, lipOuter, lipOuter);
        quad(oa + up, ob + up, b + up, a + up, Vec3::Up(), lipOuter, lipOuter, lipInner, lipInner);
        for (int r = 0; r + 1 < 4; ++r) {
            Vec3 hi{0, rows[r], 0}, lo{0, rows[r + 1], 0};
            Color top = shade(wall, fade[r] * sideLight[k]), low = shade(wall, fade[r + 1] * sideLight[k]);
            quad(a + hi, b + hi, b + lo, a + lo, inward, top, top, low, low);
        }
    }
    Vec3 down{0, -depth, 0};
    quad(corner(inner, 0, 0) + down, corner(inner, 1, 0) + down, corner(inner, 2, 0) + down, corner(inner, 3, 0) + down,
         Vec3::Up(), bottom, bottom, bottom, bottom);
    m.FixWinding();
    return m;
}

}  // namespace Shapes
