#pragma once
// A camera's view and projection from its world pose and field of view.
#include "render/Renderer.h"

namespace fc::render {

CameraView MakeCameraView(Vec3 position, Quat rotation, float fovYDegrees, float aspect, float nearZ = 0.3f,
                          float farZ = 1000.0f);
// The camera through which `position` is seen at `target`.
CameraView LookAtView(Vec3 position, Vec3 target, float fovYDegrees, float aspect);

}  // namespace fc::render
