#pragma once
// Cumulative lengths sampled along a curve, so that a distance turns into a curve parameter by a
// binary search and one interpolation.
#include <vector>

#include "engine/spline/SplineCurve.h"

namespace fc {

class ArcLengthTable {
public:
    void Build(const SplineCurve& curve);

    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }
    // Parameter (segment units) at a distance; distances are held to [0, Length()].
    float ParamAt(float distance) const;
    // Distance from the start at a parameter (segment units), held to the curve.
    float DistanceAt(float param) const;
    size_t SampleCount() const { return _distances.size(); }
    // Ascending sampled distances, the first 0 and the last Length().
    const std::vector<float>& Distances() const { return _distances; }

private:
    std::vector<float> _distances;
    std::vector<float> _params;
};

}  // namespace fc
