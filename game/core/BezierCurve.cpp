/*
 * Weighs the four points by the cubic Bernstein polynomials; t = 0.5 gives 0.125, 0.375, 0.375 and
 * 0.125.
 */
#include "game/core/BezierCurve.h"

namespace Utilities::Math {

fc::Vec3 BezierCurve::CalculateCubicBezierPoint(float t, fc::Vec3 p0, fc::Vec3 p1, fc::Vec3 p2, fc::Vec3 p3) {
    const float u = 1 - t;
    const float uu = u * u, tt = t * t;
    return p0 * (uu * u) + p1 * (3 * uu * t) + p2 * (3 * u * tt) + p3 * (tt * t);
}

}  // namespace Utilities::Math
