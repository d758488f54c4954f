#include "game/camera/CameraFollowLocalPosition.h"

#include "engine/scene/Time.h"
#include "engine/scene/TypeRegistry.h"
#include "game/camera/SmoothDamp.h"

namespace SceneCamera {

FC_REGISTER_COMPONENT(CameraFollowLocalPosition);

namespace {
// Below the minimum gives the minimum, else above the maximum gives the maximum.
float ClampAxis(float v, fc::Vec2 limits) {
    if (v < limits.x) return limits.x;
    if (v > limits.y) return limits.y;
    return v;
}
}  // namespace

void CameraFollowLocalPosition::Fields(fc::FieldVisitor& v) {
    GameCamera::Fields(v);
    v.Field("smoothing", smoothing);
    v.Field("xFollow", xFollow);
    v.Field("yFollow", yFollow);
    v.Field("zFollow", zFollow);
    v.Field("xClamp", xClamp);
    v.Field("yClamp", yClamp);
    v.Field("zClamp", zClamp);
}

void CameraFollowLocalPosition::RuntimeFields(fc::FieldVisitor& v) {
    GameCamera::RuntimeFields(v);
    v.Field("_targetLocalPosition", _targetLocalPosition);
    v.Field("_newLocalPosition", _newLocalPosition);
    v.Field("_velocity", _velocity);
    v.Field("_isFollowing", _isFollowing);
}

void CameraFollowLocalPosition::OnEnable() {
    _isFollowing = true;
    // The base still has to run, because it records the offset at this moment.
    GameCamera::OnEnable();
}

fc::Vec3 CameraFollowLocalPosition::ClampToLimits(fc::Vec3 local) const {
    return {ClampAxis(local.x, xClamp), ClampAxis(local.y, yClamp), ClampAxis(local.z, zClamp)};
}

void CameraFollowLocalPosition::OnFrame() {
    // An empty list leaves the camera where it is.
    if (Targets().empty()) return;
    fc::Transform* target = Targets().front().Get();
    // The reference can be empty although the list is not; the camera then stays put rather than
    // moving on to the next target.
    if (!target || !_isFollowing) return;
    fc::Transform& self = GetTransform();
    fc::Vec3 current = self.LocalPosition();
    _targetLocalPosition = ClampToLimits(target->LocalPosition());
    // An axis that is not followed gets its current value as the goal and is not clamped. With the
    // default settings, a target at x = 9 and a camera at y = 8 give the goal x = 6, y = 8.
    _newLocalPosition = {xFollow ? _targetLocalPosition.x : current.x, yFollow ? _targetLocalPosition.y : current.y,
                         zFollow ? _targetLocalPosition.z : current.z};
    // _velocity is both read and updated here; clearing it between frames would make the camera
    // start from rest each time.
    self.SetLocalPosition(SmoothDamp(current, _newLocalPosition, _velocity, smoothing, GetTime().deltaTime));
}

}  // namespace SceneCamera
