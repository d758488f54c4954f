/*
 * Advances a damped spring by one time step, returning the new position and updating the caller's
 * velocity.
 */
#include "game/camera/SmoothDamp.h"

#include <algorithm>

namespace SceneCamera {

fc::Vec3 SmoothDamp(fc::Vec3 current, fc::Vec3 target, fc::Vec3& velocity, float smoothTime, float deltaTime) {
    // The floor keeps a smoothing time of 0 or less from dividing by zero or reversing the motion.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: a smoothing time of 0.5 and a step of 1/60 give x =
    // 0.067 and e = 0.936.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    fc::Vec3 change = current - target;
    fc::Vec3 temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * e;
    fc::Vec3 output = target + (change + temp) * e;
    // Past the goal: stop on it.
    if (fc::Dot(target - current, output - target) > 0) {
        output = target;
        velocity = fc::Vec3::Zero();
    }
    return output;
}

}  // namespace SceneCamera
