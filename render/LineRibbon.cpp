/*
 * Turns a row of points into a flat strip facing the eye: two vertices per point, pushed apart
 * sideways, then two triangles per segment.
 */
#include "render/LineRibbon.h"

namespace fc::render {

void BuildLineRibbon(const std::vector<Vec3>& points, float startWidth, float endWidth, Vec3 eye, MeshData& out) {
    out.Clear();
    const size_t n = points.size();
    if (n < 2) return;
    for (size_t i = 0; i < n; ++i) {
        // The neighbours on both sides give the direction, so joints turn gradually; an end point
        // uses its one segment.
        Vec3 tangent = (points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1]).Normalized();
        Vec3 toEye = (eye - points[i]).Normalized();
        Vec3 side = Cross(tangent, toEye).Normalized();
        // The cross product vanishes when the line points straight at the eye or the neighbours
        // coincide.
        if (side.SqrLength() < 1e-8f) side = Vec3::Right();
        float t = static_cast<float>(i) / (n - 1);
        float half = Lerp(startWidth, endWidth, t) * 0.5f;
        out.AddVertex(points[i] - side * half, toEye, {t, 0});
        out.AddVertex(points[i] + side * half, toEye, {t, 1});
    }
    for (uint32_t i = 0; i + 1 < n; ++i) {
        uint32_t a = i * 2, b = a + 1, c = a + 2, d = a + 3;
        out.AddTriangle(a, b, d);
        out.AddTriangle(a, d, c);
    }
}

}  // namespace fc::render
