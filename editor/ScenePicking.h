#pragma once
// Which object of the edited scene a click in the viewport lands on: the ray from the eye
// through the click against every active object's drawn mesh (its triangles) and its box
// collider; the nearest hit wins.
#include "engine/base/Math.h"

namespace fc {
class Scene;
class SceneObject;
}  // namespace fc

namespace fc::editor {

struct PickHit {
    SceneObject* object = nullptr;
    float distance = 0;  // along the ray, in world units when `direction` is of length 1
    Vec3 point;
};

PickHit PickObject(const Scene& scene, Vec3 origin, Vec3 direction);

// The object's own box in its local space: its drawn mesh's, else its box collider's; false when
// it has neither (the viewport outlines the selection with it).
bool LocalBounds(const SceneObject& o, Vec3& lo, Vec3& hi);

// Where the ray meets the horizontal plane at `height`; false when it runs parallel or away.
bool RayOnGround(Vec3 origin, Vec3 direction, float height, Vec3& point);

}  // namespace fc::editor
