#pragma once
// One control point of a spline. Handles are offsets from the point's position.
#include "engine/base/Math.h"

namespace fc {

class FieldVisitor;

enum class SplinePointKind {
    Smooth = 0,  // one handle mirrored to both sides; zero handles give automatic smooth tangents
    Broken = 1,  // two independent handles; a zero handle gives an automatic tangent on its side
    Corner = 2,  // handles ignored: the curve meets the point with a sharp corner
};

struct SplinePoint {
    SplinePointKind kind = SplinePointKind::Smooth;
    Vec3 position;
    Color color = Color::White();
    Vec3 normal = Vec3::Up();
    float size = 1;
    Vec3 inHandle;   // towards the previous point
    Vec3 outHandle;  // towards the next point

    bool operator==(const SplinePoint&) const = default;
    // Saved as "kind", "position", "color", "normal", "size", "inHandle", "outHandle".
    void Fields(FieldVisitor& v);
};

// A frame to carry points between a spline's own space and the world (position, rotation, scale).
struct SplineSpace {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::One();

    SplinePoint ToWorld(const SplinePoint& local) const;
    SplinePoint ToLocal(const SplinePoint& world) const;
};

}  // namespace fc
