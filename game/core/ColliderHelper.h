#pragma once
// A box collider's edge lengths in the world, so rotation and the object's scale count.
#include "engine/base/Math.h"

namespace fc {
class BoxCollider;
}

namespace Quarn::Core::Scripts::Helper::Utils {

class ColliderHelper {
public:
    ColliderHelper() = delete;

    // (world length of the local X edge, of the Y edge, of the Z edge).
    static fc::Vec3 GetWorldSize(const fc::BoxCollider& b);
};

}  // namespace Quarn::Core::Scripts::Helper::Utils
