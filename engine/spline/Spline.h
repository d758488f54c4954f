#pragma once
// An ordered list of control points and the smooth curve through them. Fractions run from 0 at
// the first point to 1 at the last, each segment taking an equal share; distances are world
// units along the curve. The curve and its length table are rebuilt lazily after a change.
#include <cstdint>
#include <vector>

#include "engine/spline/ArcLengthTable.h"
#include "engine/spline/SplineCurve.h"
#include "engine/spline/SplinePoint.h"
#include "engine/spline/SplineSample.h"

namespace fc {

class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<SplinePoint> points) : _points(std::move(points)) {}

    int PointCount() const { return static_cast<int>(_points.size()); }
    // An index outside the list gives a default point (and setting one does nothing).
    SplinePoint GetPoint(int index) const;
    void SetPoint(int index, const SplinePoint& point);
    const std::vector<SplinePoint>& GetPoints() const { return _points; }
    void SetPoints(std::vector<SplinePoint> points);
    // Bumped by every change of the points.
    uint64_t Revision() const { return _revision; }

    SplineSample Evaluate(float fraction) const;
    Vec3 EvaluatePosition(float fraction) const;

    float Length() const;
    // Length between two fractions, in either order.
    float Length(float fromFraction, float toFraction) const;
    // Distances below 0 hold at the start, past the end at the end.
    float DistanceToFraction(float distance) const;
    float FractionToDistance(float fraction) const;
    SplineSample SampleAtDistance(float distance) const;
    // The fast path for positioners: position and facing only.
    SplinePose PoseAtDistance(float distance) const;

    const SplineCurve& Curve() const;
    const ArcLengthTable& Table() const;

private:
    void Refresh() const;
    float ToParam(float fraction) const;
    float ToFraction(float param) const;

    std::vector<SplinePoint> _points;
    uint64_t _revision = 1;
    mutable uint64_t _builtRevision = 0;
    mutable SplineCurve _curve;
    mutable ArcLengthTable _table;
};

}  // namespace fc
