/*
 * Turns gizmo shapes into coloured vertices, two per line segment, appended to the caller's list.
 * AppendGizmoLines picks a helper by the shape's kind, and the helper writes in the shape's own
 * space. The shape's matrix is then applied to just the vertices that were added. Solid kinds come
 * out as the same outlines as wire ones.
 */
#include "render/GizmoLines.h"

namespace fc::render {

namespace {

void Line(std::vector<LineVertex>& out, Vec3 a, Vec3 b, Color c) {
    out.push_back({a, c});
    out.push_back({b, c});
}

// The circle is round only if u and v are perpendicular unit vectors; they set its plane.
void Circle(std::vector<LineVertex>& out, Vec3 centre, float r, Vec3 u, Vec3 v, Color c) {
    constexpr int kSegments = 32;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
        Line(out, centre + (u * std::cos(a0) + v * std::sin(a0)) * r,
             centre + (u * std::cos(a1) + v * std::sin(a1)) * r, c);
    }
}

void Box(std::vector<LineVertex>& out, Vec3 centre, Vec3 size, Color c) {
    Vec3 h = size * 0.5f;
    auto corner = [&](int i) {
        return centre + Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    };
    // Bits 1, 2 and 4 choose the + side in x, y and z. Starting only where the bit is clear draws
    // each of the 12 edges once: corner 1 links to 3 and 5, not back to 0.
    for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
            if (!(i & bit)) Line(out, corner(i), corner(i | bit), c);
}

}  // namespace

void AppendGizmoLines(const Gizmos& gizmos, std::vector<LineVertex>& out) {
    for (const Gizmos::Shape& s : gizmos.shapes) {
        size_t first = out.size();
        switch (s.kind) {
            case Gizmos::Shape::Line: Line(out, s.a, s.b, s.color); break;
            case Gizmos::Shape::WireSphere:
            case Gizmos::Shape::Sphere:
                Circle(out, s.a, s.radius, {1, 0, 0}, {0, 1, 0}, s.color);
                Circle(out, s.a, s.radius, {1, 0, 0}, {0, 0, 1}, s.color);
                Circle(out, s.a, s.radius, {0, 1, 0}, {0, 0, 1}, s.color);
                break;
            case Gizmos::Shape::WireCube:
            case Gizmos::Shape::Cube: Box(out, s.a, s.b, s.color); break;
        }
        for (size_t i = first; i < out.size(); ++i) out[i].position = s.matrix.MultiplyPoint(out[i].position);
    }
}

}  // namespace fc::render
