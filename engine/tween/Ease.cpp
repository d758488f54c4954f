/*
 * Turns a time fraction into a progress fraction with closed formulas, one per curve, and converts
 * curves to and from their names. Evaluate picks the formula, handing the longer ones to the
 * helpers above it. Nothing here keeps state between calls apart from the table of enum entries,
 * which is built once. The names are found by enum value, so the name table and the enum must keep
 * the same order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>

namespace fc {

namespace {

constexpr float kHalfPi = 1.57079632679489661923f;
constexpr float kTwoPi = 6.28318530717958647692f;

// Four parabolas of equal steepness, each shifted so that it meets its neighbour at height 1. The
// joins lie at about 0.364, 0.727 and 0.909, and the last three arcs dip to 0.75, 0.9375 and
// 0.984375 between them. At t = 1 the last arc adds 0.015625 to 0.984375 and ends exactly on 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // Pins the ends: at t = 0 the formula alone would give about -0.0005, not 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (kTwoPi / 3));
}

float OutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (kTwoPi / 3)) + 1;
}

// Both halves share one sine, which is -1 at t = 0.5, so each half gives 0.5 there and the curve
// has no step.
float InOutElastic(float t) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
    float s = std::sin((20 * t - 11.125f) * (kTwoPi / 4.5f));
    return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * s / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
}

// The widened overshoot c serves both halves. They meet at 0.5 for whatever overshoot is passed,
// because c cancels out at the middle.
float InOutBack(float t, float s) {
    float c = s * 1.525f;
    if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
    float u = 2 * t - 2;
    return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float Power(float t, int n, int kind) {  // kind 0 in, 1 out, 2 in-out
    if (kind == 0) return std::pow(t, static_cast<float>(n));
    if (kind == 1) return 1 - std::pow(1 - t, static_cast<float>(n));
    // The factor 2^(n-1) makes the first half reach 0.5 at t = 0.5. With n = 3 and t = 0.25 it
    // gives 4 * 0.015625 = 0.0625.
    return t < 0.5f ? std::pow(2.0f, n - 1.0f) * std::pow(t, static_cast<float>(n))
                    : 1 - std::pow(-2 * t + 2, static_cast<float>(n)) / 2;
}

}  // namespace

// The fraction is not clamped for every curve: InQuad gives 2.25 at t = 1.5, whereas the elastic
// curves hold 0 and 1 outside the range.
float Evaluate(Ease ease, float t, float overshoot) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - (-2 * t + 2) * (-2 * t + 2) / 2;
        case Ease::InSine: return 1 - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(2 * kHalfPi * t) - 1) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::InOutCubic: return Power(t, 3, 2);
        case Ease::InQuart: return Power(t, 4, 0);
        case Ease::OutQuart: return Power(t, 4, 1);
        case Ease::InOutQuart: return Power(t, 4, 2);
        case Ease::InQuint: return Power(t, 5, 0);
        case Ease::OutQuint: return Power(t, 5, 1);
        case Ease::InOutQuint: return Power(t, 5, 2);
        // The power is still 2^-10 at t = 0, so the start is forced to a true 0; OutExpo does the
        // same for its end.
        case Ease::InExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return t >= 1 ? 1.0f : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        // fmax keeps the root's argument from going negative when t is slightly past 1, which
        // would give NaN.
        case Ease::InCirc: return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
        case Ease::OutCirc: return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                            : (std::sqrt(std::fmax(0.0f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((overshoot + 1) * u + overshoot) + 1;
        }
        case Ease::InOutBack: return InOutBack(t, overshoot);
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        // Each half runs a full bounce at double speed and half height. At t = 0.25,
        // OutBounce(0.5) is 0.765625, so the result is about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached by a value outside the enum, which then behaves as Linear.
    return t;
}

namespace {
constexpr const char* kNames[kEaseCount] = {
    "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",   "OutElastic",
    "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
};
}  // namespace

const char* EaseName(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

// Matching is exact and case-sensitive; on failure `out` keeps its earlier value.
bool EaseFromName(std::string_view name, Ease& out) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (name == kNames[i]) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace fc

std::span<const fc::EnumEntry> fc::EnumNames<fc::Ease>::Entries() {
    // A function-level static, so the returned span stays valid after the call.
    static const auto entries = [] {
        std::array<fc::EnumEntry, fc::kEaseCount> e{};
        for (int i = 0; i < fc::kEaseCount; ++i) e[i] = {fc::EaseName(static_cast<fc::Ease>(i)), i};
        return e;
    }();
    return entries;
}
