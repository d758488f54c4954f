#pragma once
// Tweens of plain values: a float field, any value through a getter and setter, delayed calls,
// sequences, and kill-by-target. They run on the current world's tweens (TweenSystem), or on
// TweenManager::Current() when there is no world.
#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/base/Math.h"
#include "engine/tween/Tween.h"

namespace fc {

// How a value type is spread over the tween's four floats.
template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
    static constexpr int kCount = 1;
};
template <>
struct TweenValue<Vec2> {
    static constexpr int kCount = 2;
};
template <>
struct TweenValue<Vec3> {
    static constexpr int kCount = 3;
};
template <>
struct TweenValue<Vec4> {
    static constexpr int kCount = 4;
};
template <>
struct TweenValue<Color> {
    static constexpr int kCount = 4;
};

namespace tween {

TweenManager& Manager();

// A float field, kept only while `owner` exists (none: the caller keeps the field alive).
Tween To(float* field, float end, float duration, Handle owner = {});

// Getter/setter plumbing shared by the typed To() below.
Tween NewGetterSetter(int components, const float* end, float duration);

// Any float, 2D/3D vector or colour through a getter and setter.
template <class G, class S, class T = std::decay_t<std::invoke_result_t<G&>>>
Tween To(G getter, S setter, T end, float duration) {
    static_assert(std::is_trivially_copyable_v<T>);
    constexpr int n = TweenValue<T>::kCount;
    float e[4] = {};
    std::memcpy(e, &end, sizeof(T));
    Tween t = NewGetterSetter(n, e, duration);
    if (TweenSlot* s = t.Slot()) {
        s->cold->get = [g = std::move(getter)](float* out) mutable {
            T v = g();
            std::memcpy(out, &v, sizeof(T));
        };
        s->cold->set = [f = std::move(setter)](const float* in) mutable {
            T v;
            std::memcpy(static_cast<void*>(&v), in, sizeof(T));
            f(v);
        };
    }
    return t;
}

// Runs `fn` once after `delay` seconds; by default in real time, ignoring the time scale.
Tween DelayedCall(float delay, TweenCold::Fn fn, bool ignoreTimeScale = true);
// A bare wait, for sequences.
Tween Interval(float seconds);
Sequence NewSequence();

// Ends every tween started on `target` (optionally completing them first); returns how many.
int Kill(const void* target, bool complete = false);
inline int Kill(const Object& target, bool complete = false) {
    return Kill(static_cast<const void*>(&target), complete);
}
// Whether `target` has tweens waiting or running.
bool IsTweening(const void* target);
inline bool IsTweening(const Object& target) { return IsTweening(static_cast<const void*>(&target)); }

}  // namespace tween
}  // namespace fc
