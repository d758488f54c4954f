/*
 * Carries one corner of the box and its three neighbours into world space and measures between
 * them, so a mirrored scale still gives positive lengths.
 */
#include "game/core/ColliderHelper.h"

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"

namespace Quarn::Core::Scripts::Helper::Utils {

fc::Vec3 ColliderHelper::GetWorldSize(const fc::BoxCollider& b) {
    const fc::Transform& t = b.GetTransform();
    const fc::Vec3 c = b.Centre();
    const fc::Vec3 h = b.Size() * 0.5f;
    // One corner and its three neighbours along the local axes.
    const fc::Vec3 a = t.TransformPoint(c + fc::Vec3{h.x, h.y, h.z});
    // Flipping one half extent crosses the whole edge: a size of 2 under a scale of 3 measures 6.
    const fc::Vec3 alongZ = t.TransformPoint(c + fc::Vec3{h.x, h.y, -h.z});
    const fc::Vec3 alongY = t.TransformPoint(c + fc::Vec3{h.x, -h.y, h.z});
    const fc::Vec3 alongX = t.TransformPoint(c + fc::Vec3{-h.x, h.y, h.z});
    return {fc::Distance(a, alongX), fc::Distance(a, alongY), fc::Distance(a, alongZ)};
}

}  // namespace Quarn::Core::Scripts::Helper::Utils
