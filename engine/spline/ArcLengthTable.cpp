/*
 * Measures a curve once in Build, then answers distance and parameter queries from the samples.
 * Build fills parallel arrays of cumulative distance, parameter and rotation, and BuildBuckets
 * indexes the distances. ParamAt and PoseAt limit the distance to the table and go through Locate,
 * while DistanceAt searches the parameters instead. The table does not notice later changes of the
 * curve, so PoseAt must be given the curve that Build last saw.
 */
#include "engine/spline/ArcLengthTable.h"

#include <algorithm>

namespace fc {

namespace {

// About one sample every two units of chord, at least a few per segment.
constexpr float kSampleSpacing = 2.0f;
constexpr int kMinSamples = 4;
constexpr int kMaxSamples = 128;

int SamplesFor(const SplineCurve& curve, int segment) {
    float chord =
        Distance(curve.Position(static_cast<float>(segment)), curve.Position(static_cast<float>(segment) + 1.0f));
    // A chord of 30 units gives 15 samples; one of 3 units gives 2, raised to 4; one of 1000 gives
    // 500, cut to 128.
    int n = static_cast<int>(std::ceil(chord / kSampleSpacing));
    return std::clamp(n, kMinSamples, kMaxSamples);
}

// Three-point Gauss-Legendre length of the curve over [u0, u1].
double PieceLength(const SplineCurve& curve, float u0, float u1) {
    constexpr double kNode = 0.7745966692414834, kW0 = 8.0 / 9.0, kW1 = 5.0 / 9.0;
    double half = 0.5 * (u1 - u0), mid = 0.5 * (u0 + u1);
    auto speed = [&](double u) { return static_cast<double>(curve.Velocity(static_cast<float>(u)).Length()); };
    return half * (kW0 * speed(mid) + kW1 * (speed(mid - half * kNode) + speed(mid + half * kNode)));
}

}  // namespace

void ArcLengthTable::Build(const SplineCurve& curve) {
    _distances.clear();
    _params.clear();
    _rotations.clear();
    int segments = curve.SegmentCount();
    if (segments == 0) return;
    _distances.push_back(0);
    _params.push_back(0);
    // Summed in double, so that rounding does not build up over many short pieces; only the stored
    // copies are float.
    double total = 0;
    for (int s = 0; s < segments; ++s) {
        int n = SamplesFor(curve, s);
        float prev = static_cast<float>(s);
        for (int k = 1; k <= n; ++k) {
            // Inside a segment the cubic is smooth, so the last sample of a segment sits exactly on
            // the next point's parameter.
            float u = k == n ? static_cast<float>(s + 1) : static_cast<float>(s) + static_cast<float>(k) / n;
            total += PieceLength(curve, prev, u);
            _distances.push_back(static_cast<float>(total));
            _params.push_back(u);
            prev = u;
        }
    }
    _rotations.reserve(_params.size());
    for (float u : _params) _rotations.push_back(curve.Sample(u).Rotation());
    // Neighbours on the same side of the sphere, so that blending takes the short way.
    for (size_t i = 1; i < _rotations.size(); ++i)
        if (Dot(_rotations[i - 1], _rotations[i]) < 0) {
            // Negating all four parts leaves the rotation itself unchanged. Each sample is
            // compared with a predecessor that is already settled, so one pass is enough.
            Quat& q = _rotations[i];
            q = {-q.x, -q.y, -q.z, -q.w};
        }
    BuildBuckets();
}

void ArcLengthTable::BuildBuckets() {
    _buckets.clear();
    float length = Length();
    size_t count = _distances.size();
    // On average one bucket per sample: 5 samples over 8 units give 0.625 buckets per unit, each
    // 1.6 units wide.
    _bucketScale = length > 0 ? static_cast<float>(count) / length : 0.0f;
    _buckets.reserve(count + 2);
    // Held to count - 2 at most, so the sample a look-up finds has a next one to interpolate
    // towards.
    size_t i = 0;
    // Length() itself maps to about bucket `count`, and Locate also reads the bucket after it,
    // hence the two extra entries.
    for (size_t k = 0; k <= count + 1; ++k) {
        float start = static_cast<float>(k) / (_bucketScale > 0 ? _bucketScale : 1.0f);
        while (i + 2 < count && _distances[i + 1] <= start) ++i;
        _buckets.push_back(static_cast<uint32_t>(i));
    }
}

inline size_t ArcLengthTable::Locate(float distance, float& t) const {
    // The bucket narrows the range to a few samples; a branch-free binary search finishes it.
    size_t k = static_cast<size_t>(static_cast<int32_t>(distance * _bucketScale));
    k = k + 1 < _buckets.size() ? k : _buckets.size() - 2;
    size_t first = _buckets[k];
    // Rounding in distance * scale can land one bucket late.
    if (first > 0 && _distances[first] > distance) --first;
    const float* base = _distances.data() + first;
    size_t n = _buckets[k + 1] - first + 1;
    // The wanted sample stays among the n entries starting at `base`. Subtracting half rather than
    // halving n keeps the odd one in range: 5 entries shrink to 3, 2 and 1.
    while (n > 1) {
        size_t half = n / 2;
        base = base[half] <= distance ? base + half : base;
        n -= half;
    }
    size_t lo = static_cast<size_t>(base - _distances.data());
    float span = _distances[lo + 1] - _distances[lo];
    // Samples at the same distance, as between coinciding points, would otherwise divide by zero.
    t = span > 0 ? Clamp01((distance - _distances[lo]) / span) : 0.0f;
    return lo;
}

void ArcLengthTable::PoseAt(const SplineCurve& curve, float distance, Vec3& position, Quat& rotation) const {
    if (_distances.size() < 2) {
        position = curve.Position(0);
        rotation = Quat::Identity();
        return;
    }
    float d = distance > 0 ? std::min(distance, _distances.back()) : 0.0f;  // NaN holds at the start
    float t;
    size_t lo = Locate(d, t);
    position = curve.Position(_params[lo] + (_params[lo + 1] - _params[lo]) * t);
    const Quat& a = _rotations[lo];
    const Quat& b = _rotations[lo + 1];
    Quat q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    // A blend of two unit quaternions is shorter than 1 unless they are equal, so it is scaled
    // back. The sign pass in Build keeps neighbours from being opposed, which would bring this
    // length near zero.
    float inv = 1.0f / std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    rotation = {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

float ArcLengthTable::ParamAt(float distance) const {
    // Written as a negated test so that NaN also returns the start.
    if (_distances.size() < 2 || !(distance > 0)) return 0;
    if (distance >= _distances.back()) return _params.back();
    float t;
    size_t lo = Locate(distance, t);
    return _params[lo] + (_params[lo + 1] - _params[lo]) * t;
}

float ArcLengthTable::DistanceAt(float param) const {
    if (_params.empty() || !(param > 0)) return 0;
    if (param >= _params.back()) return _distances.back();
    // The early returns leave a parameter strictly between the first and last samples, so `hi` is
    // at least 1 and inside the array.
    auto it = std::upper_bound(_params.begin(), _params.end(), param);
    size_t hi = static_cast<size_t>(it - _params.begin());
    size_t lo = hi - 1;
    float span = _params[hi] - _params[lo];
    float t = span > 0 ? (param - _params[lo]) / span : 0.0f;
    return _distances[lo] + (_distances[hi] - _distances[lo]) * t;
}

}  // namespace fc
