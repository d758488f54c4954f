#include "engine/spline/SplineCurve.h"

namespace fc {

namespace {

// Tangent at b of the circle through a, b, c (each chord's direction weighted by the other
// chord's length). Exact on circular arcs, and along the line for collinear points.
Vec3 CircleTangentAtMiddle(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 in = b - a, out = c - b;
    float li = in.Length(), lo = out.Length();
    if (li < 1e-6f) return out.Normalized();
    if (lo < 1e-6f) return in.Normalized();
    Vec3 t = (in * (lo / li) + out * (li / lo)).Normalized();
    return t.SqrLength() > 0 ? t : out.Normalized();
}

// Tangent at `end` of the circle through end, next, after: the tangent at `next` mirrored about
// the chord. Used at the ends, and where one side of a point is sampled much more finely than the
// other. `forward` tells whether travel runs from end towards next.
Vec3 CircleTangentAtEnd(Vec3 end, Vec3 next, Vec3 after, bool forward) {
    Vec3 chord = (next - end).Normalized();
    if (chord.SqrLength() == 0) return {};
    Vec3 mid = forward ? CircleTangentAtMiddle(end, next, after) : CircleTangentAtMiddle(after, next, end);
    // Mirroring about a line keeps the direction of travel.
    return (chord * (2 * Dot(mid, chord)) - mid).Normalized();
}

// Unit direction of the automatic tangent at an inner point i of a run.
Vec3 InnerDirection(std::span<const SplinePoint> pts, size_t i) {
    size_t n = pts.size();
    auto p = [&](size_t k) { return pts[k].position; };
    float in = Distance(p(i - 1), p(i)), out = Distance(p(i), p(i + 1));
    // A straight run meeting a finely sampled turn: the turn's side decides, so the run stays
    // straight and the turn stays round.
    if (in > 2 * out && i + 2 < n) return CircleTangentAtEnd(p(i), p(i + 1), p(i + 2), true);
    if (out > 2 * in && i >= 2) return CircleTangentAtEnd(p(i), p(i - 1), p(i - 2), false);
    return CircleTangentAtMiddle(p(i - 1), p(i), p(i + 1));
}

// Mirrors the neighbour's tangent about the end chord: exact where the run ends on an arc.
Vec3 EndDirection(Vec3 end, Vec3 next, Vec3 nextDir) {
    Vec3 chord = (next - end).Normalized();
    Vec3 t = (chord * (2 * Dot(nextDir, chord)) - nextDir).Normalized();
    return t.SqrLength() > 0 ? t : chord;
}

// Automatic tangent directions of a run whose ends are corners or the spline's ends.
void RunDirections(std::span<const SplinePoint> run, std::span<Vec3> dirs) {
    size_t n = run.size();
    if (n == 2) {
        dirs[0] = dirs[1] = (run[1].position - run[0].position).Normalized();
        return;
    }
    for (size_t i = 1; i + 1 < n; ++i) dirs[i] = InnerDirection(run, i);
    dirs[0] = EndDirection(run[0].position, run[1].position, dirs[1]);
    dirs[n - 1] = EndDirection(run[n - 1].position, run[n - 2].position, dirs[n - 2]);
}

// Points closer than this share one direction: their chord is too short to say anything.
constexpr float kSamePlace = 1e-3f;

// Directions of a run, with points at (nearly) the same place taken as one.
void DistinctRunDirections(std::span<const SplinePoint> run, std::span<Vec3> dirs) {
    std::vector<SplinePoint> distinct;
    std::vector<size_t> owner(run.size());
    for (size_t i = 0; i < run.size(); ++i) {
        if (distinct.empty() || Distance(distinct.back().position, run[i].position) >= kSamePlace)
            distinct.push_back(run[i]);
        owner[i] = distinct.size() - 1;
    }
    std::vector<Vec3> d(distinct.size(), Vec3::Forward());
    if (distinct.size() >= 2) RunDirections(distinct, d);
    for (size_t i = 0; i < run.size(); ++i) dirs[i] = d[owner[i]];
}

// Corner points split the spline into runs that are smoothed on their own.
std::vector<Vec3> AutoDirections(std::span<const SplinePoint> pts) {
    std::vector<Vec3> dirs(pts.size(), Vec3::Forward());
    size_t lo = 0;
    for (size_t hi = 1; hi < pts.size(); ++hi) {
        if (hi + 1 < pts.size() && pts[hi].kind != SplinePointKind::Corner) continue;
        DistinctRunDirections(pts.subspan(lo, hi - lo + 1), std::span<Vec3>(dirs).subspan(lo, hi - lo + 1));
        lo = hi;
    }
    return dirs;
}

// Hermite tangent length that makes a cubic follow a circular arc between two directions.
float AutoLength(float chord, Vec3 u0, Vec3 u1) {
    float cosPhi = Clamp(Dot(u0, u1), -1.0f, 1.0f);
    float c = std::cos(std::acos(cosPhi) * 0.25f);
    return chord / (c * c);
}

struct Tangents {
    Vec3 out, in;  // Hermite tangents leaving point i and arriving at point i+1
};

bool HasHandle(Vec3 h) { return h.SqrLength() > 1e-12f; }

// Handle-defined leaving tangent of a point, or zero when it is automatic.
Vec3 OutHandle(const SplinePoint& p) {
    switch (p.kind) {
        case SplinePointKind::Smooth: return HasHandle(p.outHandle) ? p.outHandle : -p.inHandle;
        case SplinePointKind::Broken: return p.outHandle;
        case SplinePointKind::Corner: return {};
    }
    return {};
}

// Handle-defined arriving tangent (pointing along the travel), or zero when it is automatic.
Vec3 InHandle(const SplinePoint& p) {
    switch (p.kind) {
        case SplinePointKind::Smooth: return HasHandle(p.inHandle) ? -p.inHandle : p.outHandle;
        case SplinePointKind::Broken: return -p.inHandle;
        case SplinePointKind::Corner: return {};
    }
    return {};
}

Tangents SegmentTangents(std::span<const SplinePoint> pts, size_t i, Vec3 auto0, Vec3 auto1) {
    const SplinePoint& a = pts[i];
    const SplinePoint& b = pts[i + 1];
    float chord = Distance(a.position, b.position);
    Vec3 h0 = OutHandle(a), h1 = InHandle(b);
    Vec3 d0 = HasHandle(h0) ? h0.Normalized() : auto0;
    Vec3 d1 = HasHandle(h1) ? h1.Normalized() : auto1;
    float len = AutoLength(chord, d0, d1);
    Tangents t;
    t.out = a.kind == SplinePointKind::Corner ? Vec3{} : (HasHandle(h0) ? h0 * 3.0f : d0 * len);
    t.in = b.kind == SplinePointKind::Corner ? Vec3{} : (HasHandle(h1) ? h1 * 3.0f : d1 * len);
    return t;
}

}  // namespace

void SplineCurve::Build(std::span<const SplinePoint> points) {
    _segments.clear();
    _single = points.size() == 1;
    if (_single) _only = points[0];
    if (points.size() < 2) return;
    std::vector<Vec3> dirs = AutoDirections(points);
    _segments.reserve(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        Tangents t = SegmentTangents(points, i, dirs[i], dirs[i + 1]);
        Vec3 p0 = points[i].position, p1 = points[i + 1].position;
        Segment s;
        s.a = p0;
        s.b = t.out;
        s.c = (p1 - p0) * 3.0f - t.out * 2.0f - t.in;
        s.d = (p0 - p1) * 2.0f + t.out + t.in;
        s.n0 = points[i].normal;
        s.n1 = points[i + 1].normal;
        s.c0 = points[i].color;
        s.c1 = points[i + 1].color;
        s.s0 = points[i].size;
        s.s1 = points[i + 1].size;
        _segments.push_back(s);
    }
}

Vec3 SplineCurve::Velocity(float u) const {
    if (_segments.empty()) return {};
    float t;
    const Segment& s = Locate(u, t);
    return s.b + (s.c * 2.0f + s.d * (3.0f * t)) * t;
}

SplineSample SplineCurve::Sample(float u) const {
    SplineSample out;
    if (_segments.empty()) {
        if (_single) {
            out.position = _only.position;
            out.color = _only.color;
            out.size = _only.size;
        }
        return out;
    }
    float t;
    const Segment& s = Locate(u, t);
    out.position = s.a + (s.b + (s.c + s.d * t) * t) * t;
    Vec3 v = s.b + (s.c * 2.0f + s.d * (3.0f * t)) * t;
    // Zero velocity only at a corner point: look a little along the chord instead.
    if (v.SqrLength() < 1e-12f) v = s.b + s.c + s.d;
    out.tangent = v.SqrLength() > 1e-12f ? v.Normalized() : Vec3::Forward();
    Vec3 n = Lerp(s.n0, s.n1, t);
    Vec3 up = n - out.tangent * Dot(n, out.tangent);
    if (up.SqrLength() < 1e-10f) up = Vec3::Up() - out.tangent * out.tangent.y;
    out.up = up.SqrLength() > 1e-10f ? up.Normalized() : Vec3::Up();
    out.color = Lerp(s.c0, s.c1, t);
    out.size = Lerp(s.s0, s.s1, t);
    return out;
}

}  // namespace fc
