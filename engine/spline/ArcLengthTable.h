#pragma once
// Cumulative lengths sampled along a curve, so that a distance turns into a curve parameter by a
// bucket look-up, a binary search over the few samples in the bucket, and one interpolation.
#include <cstdint>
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
    // Position and rotation at a distance: the exact curve position, the rotation blended between
    // the two nearest samples (they lie at most a couple of units apart).
    void PoseAt(const SplineCurve& curve, float distance, Vec3& position, Quat& rotation) const;
    size_t SampleCount() const { return _distances.size(); }
    // Ascending sampled distances, the first 0 and the last Length().
    const std::vector<float>& Distances() const { return _distances; }

private:
    // Index of the last sample at or before `distance` (inside the table), and the share of the
    // way to the next one.
    inline size_t Locate(float distance, float& t) const;
    void BuildBuckets();

    std::vector<float> _distances;
    std::vector<float> _params;
    std::vector<Quat> _rotations;
    // Coarse index over equal distance steps: bucket k holds the last sample at or before
    // k / _bucketScale, so a look-up searches only the few samples between two buckets.
    std::vector<uint32_t> _buckets;
    float _bucketScale = 0;  // buckets per unit of distance
};

}  // namespace fc
