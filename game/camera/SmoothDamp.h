#pragma once
// Critically damped smoothing towards a moving goal: eases in and out and never overshoots.
#include "engine/base/Math.h"

namespace SceneCamera {

// `velocity` is the smoothing's state and carries over between calls; no speed limit.
fc::Vec3 SmoothDamp(fc::Vec3 current, fc::Vec3 target, fc::Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace SceneCamera
