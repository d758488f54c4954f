#pragma once
// Where a world point appears on the screen through a camera, for interface elements that
// follow something in the world (a counter above the crowd).
#include <optional>

#include "engine/base/Math.h"
#include "engine/render/Camera.h"

namespace fc {

// Pixels from the bottom left of a `screen`-sized view; nothing when the point is behind the
// camera.
std::optional<Vec2> WorldToScreen(const Camera& camera, Vec3 world, Vec2 screen);

}  // namespace fc
