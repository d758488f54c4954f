#pragma once
// A point on a cubic Bezier curve; t is not clamped, so values past the ends extrapolate.
#include "engine/base/Math.h"

namespace Utilities::Math {

class BezierCurve {
public:
    static fc::Vec3 CalculateCubicBezierPoint(float t, fc::Vec3 p0, fc::Vec3 p1, fc::Vec3 p2, fc::Vec3 p3);
};

}  // namespace Utilities::Math
