#pragma once
// Easing curves: map the fraction of a tween's time (0..1) to the fraction of its change.
#include <span>
#include <string_view>

#include "engine/scene/FieldVisitor.h"

namespace fc {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
constexpr float kDefaultOvershoot = 1.70158f;
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// `overshoot` is used by the Back curves only.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// The curves most tweens use, inlined for the per-frame fast path.
inline float EvaluateFast(Ease ease, float t, float overshoot = kDefaultOvershoot) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InQuad: return t * t;
        default: return Evaluate(ease, t, overshoot);
    }
}

// Names as written in data files ("OutBack"); unknown names give false.
const char* EaseName(Ease ease);
bool EaseFromName(std::string_view name, Ease& out);

}  // namespace fc

// Easing fields are saved by name.
template <>
struct fc::EnumNames<fc::Ease> {
    static std::span<const fc::EnumEntry> Entries();
};
