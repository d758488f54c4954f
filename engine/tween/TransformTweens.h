#pragma once
// Tweens of a transform: moves (all axes or one), rotations to Euler targets, scale, punch of
// scale, shake of rotation, jumps and paths. The transform is the target (kill-by-target,
// "is tweening"), and a tween whose transform is destroyed is dropped quietly.
#include "engine/base/Math.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenPath.h"

namespace fc::tween {

Tween Move(Transform& t, Vec3 world, float duration, bool snapping = false);
Tween LocalMove(Transform& t, Vec3 local, float duration, bool snapping = false);
// One axis alone (0 x, 1 y, 2 z); the other axes stay free for other tweens.
Tween MoveAxis(Transform& t, int axis, float world, float duration, bool snapping = false);
Tween LocalMoveAxis(Transform& t, int axis, float local, float duration, bool snapping = false);
inline Tween MoveX(Transform& t, float v, float d, bool snap = false) { return MoveAxis(t, 0, v, d, snap); }
inline Tween MoveY(Transform& t, float v, float d, bool snap = false) { return MoveAxis(t, 1, v, d, snap); }
inline Tween MoveZ(Transform& t, float v, float d, bool snap = false) { return MoveAxis(t, 2, v, d, snap); }
inline Tween LocalMoveX(Transform& t, float v, float d, bool snap = false) { return LocalMoveAxis(t, 0, v, d, snap); }
inline Tween LocalMoveY(Transform& t, float v, float d, bool snap = false) { return LocalMoveAxis(t, 1, v, d, snap); }
inline Tween LocalMoveZ(Transform& t, float v, float d, bool snap = false) { return LocalMoveAxis(t, 2, v, d, snap); }

// Euler targets in degrees. Relative rotations (SetRelative) always turn by the angles as numbers,
// so a relative (0, 360, 0) makes a full turn.
Tween Rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Shortest);

Tween ScaleTo(Transform& t, Vec3 scale, float duration);
inline Tween ScaleTo(Transform& t, float uniform, float duration) {
    return ScaleTo(t, {uniform, uniform, uniform}, duration);
}

// Swings the local scale by up to `strength` and back; ends exactly where it began. `vibrato` is
// swings per second; `elasticity` 0..1 how far each back swing goes past the start.
Tween PunchScale(Transform& t, Vec3 strength, float duration, int vibrato = 10, float elasticity = 1);

// Wobbles the local rotation by up to `strength` degrees per axis; ends exactly where it began.
// `vibrato` is changes of direction per second, `randomness` (0..180 degrees) how freely each new
// direction is drawn, `fadeOut` lets the wobble die down.
Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// A jump to `end` with `jumps` hops whose highest point is `height` above the higher end of each
// hop. Returns a sequence (default easing), so a delay and easing can be set on the whole jump.
Sequence Jump(Transform& t, Vec3 worldEnd, float height, int jumps, float duration, bool snapping = false);
Sequence LocalJump(Transform& t, Vec3 localEnd, float height, int jumps, float duration, bool snapping = false);

// Along the path's way points (world space, from where the transform stands), at an even speed.
Tween FollowPath(Transform& t, const TweenPath& path, float duration);

}  // namespace fc::tween
