/*
 * Converts spline points between local and world space; fields not converted here are carried over
 * unchanged.
 */
#include "engine/spline/SplinePoint.h"

namespace fc {

namespace {

// An axis with almost no scale gives 0, so a flattened spline yields finite values.
Vec3 SafeDivide(Vec3 v, Vec3 s) {
    auto d = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
    return {d(v.x, s.x), d(v.y, s.y), d(v.z, s.z)};
}

}  // namespace

// Handles are offsets from their point, so they are scaled and rotated but not moved.
SplinePoint SplineSpace::ToWorld(const SplinePoint& local) const {
    SplinePoint p = local;
    p.position = position + rotation * Scale(local.position, scale);
    p.inHandle = rotation * Scale(local.inHandle, scale);
    p.outHandle = rotation * Scale(local.outHandle, scale);
    // Normals take the inverse scale, so they stay perpendicular under uneven scaling.
    p.normal = (rotation * SafeDivide(local.normal, scale)).Normalized();
    return p;
}

// Runs the steps of ToWorld backwards: unmove, unrotate, unscale. The normal is multiplied by the
// scale because ToWorld divided by it.
SplinePoint SplineSpace::ToLocal(const SplinePoint& world) const {
    Quat inv = rotation.Inverse();
    SplinePoint p = world;
    p.position = SafeDivide(inv * (world.position - position), scale);
    p.inHandle = SafeDivide(inv * world.inHandle, scale);
    p.outHandle = SafeDivide(inv * world.outHandle, scale);
    p.normal = Scale(inv * world.normal, scale).Normalized();
    return p;
}

}  // namespace fc
