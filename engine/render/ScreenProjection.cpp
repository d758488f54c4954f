/*
 * Takes a world point into camera space, divides by depth to get -1 to 1 across the view, then
 * scales to pixels.
 */
#include "engine/render/ScreenProjection.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace fc {

std::optional<Vec2> WorldToScreen(const Camera& camera, Vec3 world, Vec2 screen) {
    const Transform& t = camera.GetTransform();
    Vec3 local = t.Rotation().Inverse() * (world - t.Position());  // z looks forward
    // Also keeps the divisions below away from a zero height or width.
    if (local.z <= camera.NearClip() || screen.x <= 0 || screen.y <= 0) return std::nullopt;
    // A 60 degree vertical field gives f = 1.732, so a point with y/z = 0.577 lands on the top
    // edge. Points beyond the sides still get a result, outside the screen's range.
    float f = 1.0f / std::tan(camera.FieldOfView() * kDeg2Rad * 0.5f);
    float aspect = screen.x / screen.y;
    float nx = f / aspect * local.x / local.z, ny = f * local.y / local.z;
    return Vec2{(nx + 1) * 0.5f * screen.x, (ny + 1) * 0.5f * screen.y};
}

}  // namespace fc
