#pragma once
// The shapes behind the special tweens: punch, shake and jump, and an unclamped slerp so that
// overshooting curves (OutBack) carry a rotation past its target.
#include <cstdint>

#include "engine/base/Math.h"

namespace fc {

Quat SlerpUnclamped(Quat a, Quat b, float t);

// Punch: swings of falling size around the start. `swings` full oscillations over the tween;
// `elasticity` 0..1 is how far the back swing goes past the start (0 never, 1 as far as the punch).
// 0 at t = 0 and at t = 1; 1 is the punch at full strength.
float PunchOffset(float t, float swings, float elasticity);

struct ShakeShape {
    int segments = 2;       // straight pieces between random offsets
    float randomness = 90;  // degrees of spread of each new direction
    bool fadeOut = true;    // offsets shrink towards the end
    uint64_t seed = 1;
};
// Shake offset as a fraction of the strength on each axis: zero at t = 0 and at t = 1.
// `cycle` gives each loop of an endless shake its own random offsets.
Vec3 ShakeOffset(const ShakeShape& shape, float t, int cycle);

// Jump: straight from `from` to `to` seen from above; upward, `jumps` hops whose highest point
// is `height` above the higher end of each hop. t 0..1 over all hops.
Vec3 JumpPoint(Vec3 from, Vec3 to, float height, int jumps, float t);

}  // namespace fc
