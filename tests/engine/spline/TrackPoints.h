#pragma once
// Builds control points the way the level's track generator lays them out: straight runs of one
// point each, and quarter turns sampled in equal angle steps ending on the arc's far end.
#include <vector>

#include "engine/spline/SplinePoint.h"

namespace fc::test {

class TrackPoints {
public:
    explicit TrackPoints(Vec3 start = {}, Vec3 heading = Vec3::Forward()) : _heading(heading) {
        SplinePoint p;
        p.position = start;
        points.push_back(p);
    }

    TrackPoints& Straight(float length) {
        SplinePoint p = points.back();
        p.position += _heading * length;
        points.push_back(p);
        return *this;
    }

    // Quarter turn of `radius` onto `newHeading` (perpendicular to the current one), in `steps`.
    TrackPoints& Turn(Vec3 newHeading, float radius = 30, int steps = 10) {
        SplinePoint last = points.back();
        Vec3 centre = last.position + newHeading * radius;
        for (int k = 1; k <= steps; ++k) {
            float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(steps);
            SplinePoint p = last;
            p.position = centre + (-newHeading * std::cos(a) + _heading * std::sin(a)) * radius;
            points.push_back(p);
        }
        _heading = newHeading;
        return *this;
    }

    Vec3 Heading() const { return _heading; }
    std::vector<SplinePoint> points;

private:
    Vec3 _heading;
};

// About two kilometres with ten turns, zig-zagging up the track: the size of a long level.
inline std::vector<SplinePoint> LongTrack() {
    TrackPoints t;
    t.Straight(100);
    const Vec3 left{-1, 0, 0}, right{1, 0, 0}, up{0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        t.Turn(i % 2 == 0 ? left : right).Straight(100).Straight(100);
        t.Turn(up).Straight(100);
    }
    return t.points;
}

}  // namespace fc::test
