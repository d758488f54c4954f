#pragma once
// Follows the first target's local position axis by axis, smoothly and within limits. Camera and
// target share a parent frame that runs along the track, so only the target's place within that
// frame matters (by default: how far the crowd is steered sideways).
#include "engine/base/Math.h"
#include "game/camera/GameCamera.h"

namespace SceneCamera {

class CameraFollowLocalPosition : public Core::GameCamera {
    FC_COMPONENT(CameraFollowLocalPosition)

public:
    void Fields(fc::FieldVisitor& v) override;
    void RuntimeFields(fc::FieldVisitor& v) override;
    void OnCreate() override { _isFollowing = true; }
    void OnEnable() override;
    void OnDisable() override {}
    void OnFrame() override;

    fc::Vec3 Velocity() const { return _velocity; }

private:
    fc::Vec3 ClampToLimits(fc::Vec3 local) const;

    float smoothing = 0.5f;
    bool xFollow = true;
    bool yFollow = false;
    bool zFollow = false;
    fc::Vec2 xClamp{-6, 6};
    fc::Vec2 yClamp{-6, 6};
    fc::Vec2 zClamp{-6, 6};
    fc::Vec3 _targetLocalPosition;
    fc::Vec3 _newLocalPosition;
    fc::Vec3 _velocity;
    bool _isFollowing = true;
};

}  // namespace SceneCamera
