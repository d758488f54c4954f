#pragma once
// What a spline gives at one place along it.
#include "engine/base/Math.h"

namespace fc {

struct SplineSample {
    Vec3 position;
    Vec3 tangent = Vec3::Forward();  // unit direction of travel
    Vec3 up = Vec3::Up();            // unit, perpendicular to the tangent
    Color color = Color::White();
    float size = 1;

    Vec3 Right() const { return Cross(up, tangent); }
    // Forward along the curve, up along the point normals.
    Quat Rotation() const { return Quat::LookRotation(tangent, up); }
};

// Where a positioner puts its target: position, and rotation facing along the curve.
struct SplinePose {
    Vec3 position;
    Quat rotation;
};

}  // namespace fc
