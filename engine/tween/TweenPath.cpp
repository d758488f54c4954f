/*
 * Measures the line from a start point through the stored way points, then walks it leg by leg.
 */
#include "engine/tween/TweenPath.h"

#include "engine/scene/TypeRegistry.h"

namespace fc {

FC_REGISTER_COMPONENT(TweenPath);

void TweenPath::Fields(FieldVisitor& v) { v.Field("wayPoints", _wayPoints); }

Vec3 TweenPath::PointAt(Vec3 start, float fraction) const {
    if (_wayPoints.empty()) return start;
    float total = Distance(start, _wayPoints[0]);
    for (size_t i = 1; i < _wayPoints.size(); ++i) total += Distance(_wayPoints[i - 1], _wayPoints[i]);
    if (total <= 0) return _wayPoints.back();
    float left = Clamp01(fraction) * total;
    Vec3 a = start;
    for (const Vec3& b : _wayPoints) {
        float d = Distance(a, b);
        // With legs 3 and 1, fraction 0.875 leaves 3.5; the first leg takes 3, the second lerps at
        // 0.5. Zero-length legs never divide.
        if (left <= d && d > 0) return Lerp(a, b, left / d);
        left -= d;
        a = b;
    }
    return _wayPoints.back();
}

}  // namespace fc
