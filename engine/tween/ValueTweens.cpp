/*
 * Makes tweens by filling a plug with capture and write functions, taking a slot from the manager
 * and wrapping its index in a handle. A field tween keeps its pointer in the plug's data, while a
 * getter/setter tween keeps its functions in the slot's cold part.
 */
#include "engine/tween/ValueTweens.h"

#include "engine/scene/World.h"
#include "engine/tween/TweenSystem.h"

namespace fc::tween {

namespace {

void CaptureField(TweenSlot& s, Object*, float* out) { out[0] = *s.plug.Get<float*>(); }
void WriteField(TweenSlot& s, Object*, const float* v) { *s.plug.Get<float*>() = v[0]; }

// The slot is made before the typed To() stores its functions, so the getter may still be empty;
// out is then left untouched.
void CaptureGetter(TweenSlot& s, Object*, float* out) {
    if (s.cold->get) s.cold->get(out);
}
void WriteSetter(TweenSlot& s, Object*, const float* v) {
    if (s.cold->set) s.cold->set(v);
}

}  // namespace

TweenManager& Manager() {
    if (World* w = World::Current()) return TweenSystem::Of(*w).Tweens();
    return TweenManager::Current();
}

Tween To(float* field, float end, float duration, Handle owner) {
    TweenPlug plug;
    plug.capture = CaptureField;
    plug.write = WriteField;
    plug.Set(field);
    TweenManager& m = Manager();
    // The field's address becomes the key, so Kill(field) finds this tween.
    return Tween(&m, m.NewValue(TweenTarget::Of(field, owner), plug, ValueMode::Linear, 1, &end, duration));
}

Tween NewGetterSetter(int components, const float* end, float duration) {
    TweenPlug plug;
    plug.capture = CaptureGetter;
    plug.write = WriteSetter;
    TweenManager& m = Manager();
    // No owner and key 0: Kill() with an object's address does not match these.
    return Tween(&m, m.NewValue(TweenTarget{}, plug, ValueMode::Linear, components, end, duration));
}

Tween DelayedCall(float delay, TweenCold::Fn fn, bool ignoreTimeScale) {
    TweenManager& m = Manager();
    // The wait is the interval's duration, and fn runs as its completion callback.
    Tween t(&m, m.NewInterval(delay));
    t.SetIgnoreTimeScale(ignoreTimeScale).OnComplete(std::move(fn));
    return t;
}

Tween Interval(float seconds) {
    TweenManager& m = Manager();
    return Tween(&m, m.NewInterval(seconds));
}

Sequence NewSequence() {
    TweenManager& m = Manager();
    return Sequence(&m, m.NewSequence());
}

int Kill(const void* target, bool complete) { return Manager().KillTarget(TweenTarget::KeyOf(target), complete); }

bool IsTweening(const void* target) { return Manager().IsTweening(TweenTarget::KeyOf(target)); }

}  // namespace fc::tween
