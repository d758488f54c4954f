/*
 * Creates tweens that move, rotate, scale, punch, shake or jump a transform, or lead it along a
 * path. Each public function picks a capture and a write function, and Make passes them to the
 * tween manager with a value mode that says how the end values are to be read. Modes that need
 * more settings get them in the slot's parameters right after creation, and the slot pointer is
 * tested first. A jump is the one case that returns a sequence, wrapped around a single tween.
 */
#include "engine/tween/TransformTweens.h"

#include <cstring>

#include "engine/base/Random.h"
#include "engine/tween/ValueTweens.h"

namespace fc::tween {

namespace {

// Unchecked cast, valid because every tween made here has a Transform as its target.
Transform& T(Object* o) { return *static_cast<Transform*>(o); }
void Put(float* out, Vec3 v) { out[0] = v.x, out[1] = v.y, out[2] = v.z; }
// The order x, y, z, w must match Q, which rebuilds the rotation from the same four floats.
void Put(float* out, Quat q) { out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w; }
Vec3 V3(const float* v) { return {v[0], v[1], v[2]}; }
Quat Q(const float* v) { return {v[0], v[1], v[2], v[3]}; }

void GetPos(TweenSlot&, Object* o, float* out) { Put(out, T(o).Position()); }
void SetPos(TweenSlot&, Object* o, const float* v) { T(o).SetPosition(V3(v)); }
void GetLocalPos(TweenSlot&, Object* o, float* out) { Put(out, T(o).LocalPosition()); }
void SetLocalPos(TweenSlot&, Object* o, const float* v) { T(o).SetLocalPosition(V3(v)); }
void GetAxis(TweenSlot& s, Object* o, float* out) { out[0] = T(o).Position()[s.plug.Get<int>()]; }
void SetAxis(TweenSlot& s, Object* o, const float* v) {
    // Reads the whole position again and replaces one component, so separate tweens on x, y and z
    // can run together without undoing each other.
    Vec3 p = T(o).Position();
    p[s.plug.Get<int>()] = v[0];
    T(o).SetPosition(p);
}
void GetLocalAxis(TweenSlot& s, Object* o, float* out) { out[0] = T(o).LocalPosition()[s.plug.Get<int>()]; }
void SetLocalAxis(TweenSlot& s, Object* o, const float* v) {
    Vec3 p = T(o).LocalPosition();
    p[s.plug.Get<int>()] = v[0];
    T(o).SetLocalPosition(p);
}
void GetRot(TweenSlot&, Object* o, float* out) { Put(out, T(o).Rotation()); }
void SetRot(TweenSlot&, Object* o, const float* v) { T(o).SetRotation(Q(v)); }
void GetLocalRot(TweenSlot&, Object* o, float* out) { Put(out, T(o).LocalRotation()); }
void SetLocalRot(TweenSlot&, Object* o, const float* v) { T(o).SetLocalRotation(Q(v)); }
void GetScale(TweenSlot&, Object* o, float* out) { Put(out, T(o).LocalScale()); }
void SetScale(TweenSlot&, Object* o, const float* v) { T(o).SetLocalScale(V3(v)); }

// The path tween animates a fraction 0..1; the start position is kept in the slot's parameters.
void GetPathStart(TweenSlot& s, Object* o, float* out) {
    // Kept because the path needs the start point at every step, while the animated value is just
    // the fraction.
    Put(s.param, T(o).Position());
    out[0] = 0;
}
void SetPathPoint(TweenSlot& s, Object* o, const float* v) {
    // The path is held by handle and looked up at each step. If it no longer resolves, the write
    // is skipped and the transform stays where it is.
    if (auto* path = static_cast<TweenPath*>(Object::Resolve(s.plug.Get<Handle>())))
        T(o).SetPosition(path->PointAt(V3(s.param), v[0]));
}

TweenPlug Plug(TweenCapture get, TweenWrite set) {
    TweenPlug p;
    p.capture = get;
    p.write = set;
    return p;
}

Tween Make(Transform& t, TweenPlug plug, ValueMode mode, int n, const float* end, float duration) {
    TweenManager& m = Manager();
    return Tween(&m, m.NewValue(TweenTarget::Of(t), plug, mode, n, end, duration));
}

Tween MakeVec3(Transform& t, TweenCapture get, TweenWrite set, Vec3 end, float duration, bool snapping) {
    float e[3] = {end.x, end.y, end.z};
    return Make(t, Plug(get, set), ValueMode::Linear, 3, e, duration).SetSnapping(snapping);
}

Tween MakeAxis(Transform& t, TweenCapture get, TweenWrite set, int axis, float end, float duration, bool snapping) {
    TweenPlug p = Plug(get, set);
    // Out-of-range axes are clamped to 0..2, so -1 means x and 5 means z, and the index used on
    // the vector stays valid.
    p.Set(axis < 0 ? 0 : (axis > 2 ? 2 : axis));
    return Make(t, p, ValueMode::Linear, 1, &end, duration).SetSnapping(snapping);
}

Tween MakeRotation(Transform& t, TweenCapture get, TweenWrite set, Vec3 euler, float duration, RotateMode mode) {
    // Four floats because the captured and written values are quaternions; the end holds three
    // Euler angles and a zero as filler.
    float e[4] = {euler.x, euler.y, euler.z, 0};
    // Every mode other than Shortest is treated as Euler.
    return Make(t, Plug(get, set), mode == RotateMode::Shortest ? ValueMode::Shortest : ValueMode::Euler, 4, e,
                duration);
}

Sequence MakeJump(Transform& t, TweenCapture get, TweenWrite set, Vec3 end, float height, int jumps, float duration,
                  bool snapping) {
    float e[3] = {end.x, end.y, end.z};
    // The inner tween is linear because the sequence around it carries the easing; easing both
    // would apply a curve twice.
    Tween path = Make(t, Plug(get, set), ValueMode::Jump, 3, e, duration).SetEase(Ease::Linear).SetSnapping(snapping);
    if (TweenSlot* s = path.Slot()) {
        s->param[0] = height;
        // At least one jump, so 0 or a negative count acts as 1.
        s->param[1] = static_cast<float>(jumps < 1 ? 1 : jumps);
    }
    Sequence seq = NewSequence();
    // The sequence gets the transform as its own target, so it can be found by target like a plain
    // tween. Callers that change the ease on the result reshape the whole jump.
    seq.Append(path).SetTarget(t).SetEase(kDefaultEase);
    return seq;
}

}  // namespace

Tween Move(Transform& t, Vec3 world, float duration, bool snapping) {
    return MakeVec3(t, GetPos, SetPos, world, duration, snapping);
}
Tween LocalMove(Transform& t, Vec3 local, float duration, bool snapping) {
    return MakeVec3(t, GetLocalPos, SetLocalPos, local, duration, snapping);
}
Tween MoveAxis(Transform& t, int axis, float world, float duration, bool snapping) {
    return MakeAxis(t, GetAxis, SetAxis, axis, world, duration, snapping);
}
Tween LocalMoveAxis(Transform& t, int axis, float local, float duration, bool snapping) {
    return MakeAxis(t, GetLocalAxis, SetLocalAxis, axis, local, duration, snapping);
}
Tween Rotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
    return MakeRotation(t, GetRot, SetRot, euler, duration, mode);
}
Tween LocalRotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
    return MakeRotation(t, GetLocalRot, SetLocalRot, euler, duration, mode);
}
Tween ScaleTo(Transform& t, Vec3 scale, float duration) {
    return MakeVec3(t, GetScale, SetScale, scale, duration, false);
}

Tween PunchScale(Transform& t, Vec3 strength, float duration, int vibrato, float elasticity) {
    // For a punch the end values hold the strength on each axis, not a scale to arrive at.
    float e[3] = {strength.x, strength.y, strength.z};
    Tween tw = Make(t, Plug(GetScale, SetScale), ValueMode::Punch, 3, e, duration);
    if (TweenSlot* s = tw.Slot()) {
        // Vibrato is a rate per unit of duration: 10 over 0.5 gives 5. Very short punches still
        // get 1, as 10 over 0.05 would give just 0.5.
        s->param[0] = std::fmax(1.0f, static_cast<float>(vibrato) * duration);
        s->param[1] = Clamp01(elasticity);
    }
    return tw;
}

Tween ShakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    float e[4] = {strength.x, strength.y, strength.z, 0};
    Tween tw = Make(t, Plug(GetLocalRot, SetLocalRot), ValueMode::Shake, 4, e, duration);
    if (TweenSlot* s = tw.Slot()) {
        // Rounded to a whole number and at least 2: vibrato 10 over 0.25 gives 2.5, which becomes
        // 3, and over 0.1 gives 1, which is raised to 2.
        s->param[0] = std::fmax(2.0f, std::round(static_cast<float>(vibrato) * duration));
        s->param[1] = Clamp(randomness, 0, 180);
        s->param[2] = fadeOut ? 1.0f : 0.0f;
        uint32_t seed = static_cast<uint32_t>(Random::Main().Next());
        // Stores the seed's bits unchanged in a float parameter. A numeric conversion would round
        // large seeds, as a float cannot hold every 32-bit integer. Whoever reads it must copy the
        // bits out the same way.
        std::memcpy(&s->param[3], &seed, sizeof seed);
    }
    return tw;
}

Sequence Jump(Transform& t, Vec3 worldEnd, float height, int jumps, float duration, bool snapping) {
    return MakeJump(t, GetPos, SetPos, worldEnd, height, jumps, duration, snapping);
}
Sequence LocalJump(Transform& t, Vec3 localEnd, float height, int jumps, float duration, bool snapping) {
    return MakeJump(t, GetLocalPos, SetLocalPos, localEnd, height, jumps, duration, snapping);
}

// Animates a fraction from 0 to 1 and lets the write function turn it into a point, so the end
// value is always 1 and a different ease changes the pace along the path, not its shape.
Tween FollowPath(Transform& t, const TweenPath& path, float duration) {
    TweenPlug p = Plug(GetPathStart, SetPathPoint);
    // Stores a handle instead of the path's address, so a path destroyed during the tween leaves
    // no dangling pointer.
    p.Set(path.GetHandle());
    float end = 1;
    return Make(t, p, ValueMode::Linear, 1, &end, duration).SetEase(Ease::Linear);
}

}  // namespace fc::tween
