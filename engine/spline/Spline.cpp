/*
 * Answers queries by fraction or distance from a cached curve and length table. Changing the
 * points only bumps `_revision`; the curve and length queries call Refresh first, which rebuilds
 * both caches if they are out of date. ToParam and ToFraction read the segment count as it stands,
 * so they must run after Refresh.
 */
#include "engine/spline/Spline.h"

namespace fc {

SplinePoint Spline::GetPoint(int index) const {
    if (index < 0 || index >= PointCount()) return {};
    return _points[static_cast<size_t>(index)];
}

void Spline::SetPoint(int index, const SplinePoint& point) {
    if (index < 0 || index >= PointCount()) return;
    _points[static_cast<size_t>(index)] = point;
    ++_revision;
}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    _points = std::move(points);
    ++_revision;
}

void Spline::Refresh() const {
    // The revisions start at 1 and 0, so the first query builds even if no setter was called.
    if (_builtRevision == _revision) return;
    _curve.Build(_points);
    // The table measures `_curve`, so the curve has to be built before it.
    _table.Build(_curve);
    _builtRevision = _revision;
}

// The reference is to the cache itself: the first query after a change of points replaces what it
// shows.
const SplineCurve& Spline::Curve() const {
    Refresh();
    return _curve;
}

const ArcLengthTable& Spline::Table() const {
    Refresh();
    return _table;
}

// With 4 segments, a fraction of 0.625 becomes 2.5, halfway through the third segment's parameter
// range.
float Spline::ToParam(float fraction) const { return Clamp01(fraction) * static_cast<float>(_curve.SegmentCount()); }

float Spline::ToFraction(float param) const {
    int n = _curve.SegmentCount();
    return n > 0 ? Clamp01(param / static_cast<float>(n)) : 0.0f;
}

SplineSample Spline::Evaluate(float fraction) const {
    Refresh();
    return _curve.Sample(ToParam(fraction));
}

Vec3 Spline::EvaluatePosition(float fraction) const {
    Refresh();
    return _curve.Position(ToParam(fraction));
}

float Spline::Length() const {
    Refresh();
    return _table.Length();
}

float Spline::Length(float fromFraction, float toFraction) const {
    Refresh();
    return std::fabs(_table.DistanceAt(ToParam(toFraction)) - _table.DistanceAt(ToParam(fromFraction)));
}

float Spline::DistanceToFraction(float distance) const {
    Refresh();
    return ToFraction(_table.ParamAt(distance));
}

float Spline::FractionToDistance(float fraction) const {
    Refresh();
    return _table.DistanceAt(ToParam(fraction));
}

SplineSample Spline::SampleAtDistance(float distance) const {
    Refresh();
    return _curve.Sample(_table.ParamAt(distance));
}

SplinePose Spline::PoseAtDistance(float distance) const {
    Refresh();
    SplinePose pose;
    _table.PoseAt(_curve, distance, pose.position, pose.rotation);
    return pose;
}

}  // namespace fc
