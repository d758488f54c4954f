#pragma once
// The evaluated shape of a spline: one cubic per pair of neighbouring points, in the points'
// own space. Parameters run in segment units: u in [0, SegmentCount()], segment i covers [i, i+1].
#include <span>
#include <vector>

#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace fc {

class SplineCurve {
public:
    void Build(std::span<const SplinePoint> points);

    int SegmentCount() const { return static_cast<int>(_segments.size()); }
    bool Empty() const { return _segments.empty() && !_single; }

    Vec3 Position(float u) const {
        if (_segments.empty()) return _single ? _only.position : Vec3{};
        float t;
        const Segment& s = Locate(u, t);
        return s.a + (s.b + (s.c + s.d * t) * t) * t;
    }
    // Derivative of the position per segment unit (not normalised).
    Vec3 Velocity(float u) const;
    SplineSample Sample(float u) const;

private:
    struct Segment {
        Vec3 a, b, c, d;  // p(t) = a + t b + t^2 c + t^3 d
        Vec3 n0, n1;
        Color c0, c1;
        float s0 = 1, s1 = 1;
    };
    const Segment& Locate(float u, float& t) const {
        int last = SegmentCount() - 1;
        // Truncation equals floor here: negative parameters are held at the first segment anyway.
        int i = u > 0 ? static_cast<int>(u) : 0;
        i = i > last ? last : i;
        t = Clamp(u - static_cast<float>(i), 0.0f, 1.0f);
        return _segments[static_cast<size_t>(i)];
    }

    std::vector<Segment> _segments;
    bool _single = false;  // exactly one point: every sample is that point
    SplinePoint _only;
};

}  // namespace fc
