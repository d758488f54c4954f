/*
 * Builds the matrices and the view direction from a camera's pose.
 */
#include "render/CameraMath.h"

namespace fc::render {

CameraView MakeCameraView(Vec3 position, Quat rotation, float fovYDegrees, float aspect, float nearZ, float farZ) {
    CameraView v;
    // The view matrix undoes the camera's placement, taking world points into camera space.
    v.view = Mat4::TRS(position, rotation, Vec3::One()).InverseAffine();
    v.projection = Mat4::Perspective(fovYDegrees, aspect, nearZ, farZ);
    v.position = position;
    v.forward = (rotation * Vec3::Forward()).Normalized();
    return v;
}

CameraView LookAtView(Vec3 position, Vec3 target, float fovYDegrees, float aspect) {
    // The two points must differ, or there is no direction to look in. Near and far take the
    // header's defaults.
    return MakeCameraView(position, Quat::LookRotation(target - position), fovYDegrees, aspect);
}

}  // namespace fc::render
