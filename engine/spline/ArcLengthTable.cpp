#include "engine/spline/ArcLengthTable.h"

#include <algorithm>

namespace fc {

namespace {

// About one sample every two units of chord, at least a few per segment.
constexpr float kSampleSpacing = 2.0f;
constexpr int kMinSamples = 4;
constexpr int kMaxSamples = 128;

int SamplesFor(const SplineCurve& curve, int segment) {
    float chord = Distance(curve.Position(static_cast<float>(segment)),
                           curve.Position(static_cast<float>(segment) + 1.0f));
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
    int segments = curve.SegmentCount();
    if (segments == 0) return;
    _distances.push_back(0);
    _params.push_back(0);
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
}

float ArcLengthTable::ParamAt(float distance) const {
    if (_distances.empty() || !(distance > 0)) return 0;
    if (distance >= _distances.back()) return _params.back();
    auto it = std::upper_bound(_distances.begin(), _distances.end(), distance);
    size_t hi = static_cast<size_t>(it - _distances.begin());
    size_t lo = hi - 1;
    float span = _distances[hi] - _distances[lo];
    float t = span > 0 ? (distance - _distances[lo]) / span : 0.0f;
    return _params[lo] + (_params[hi] - _params[lo]) * t;
}

float ArcLengthTable::DistanceAt(float param) const {
    if (_params.empty() || !(param > 0)) return 0;
    if (param >= _params.back()) return _distances.back();
    auto it = std::upper_bound(_params.begin(), _params.end(), param);
    size_t hi = static_cast<size_t>(it - _params.begin());
    size_t lo = hi - 1;
    float span = _params[hi] - _params[lo];
    float t = span > 0 ? (param - _params[lo]) / span : 0.0f;
    return _distances[lo] + (_distances[hi] - _distances[lo]) * t;
}

}  // namespace fc
