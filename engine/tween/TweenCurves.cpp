#include "engine/tween/TweenCurves.h"

#include <cmath>

namespace fc {

Quat SlerpUnclamped(Quat a, Quat b, float t) {
    float c = Dot(a, b);
    if (c < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    float wa, wb;
    if (c > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(c), s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    return q.Normalized();
}

float PunchOffset(float t, float swings, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    float s = std::sin(2 * kPi * swings * t);
    if (s < 0) s *= elasticity;
    return s * (1 - t);
}

namespace {

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Unit(uint64_t& state) {  // -1..1
    state = Mix(state);
    return static_cast<float>(state >> 40) / static_cast<float>(1ull << 23) - 1.0f;
}

// Offset at waypoint j of a cycle: alternating sides of a base direction, each turned at random
// by up to `randomness` degrees, shrinking when fading out; the ends are the start itself.
Vec3 Waypoint(const ShakeShape& shape, int j, int cycle) {
    if (j <= 0 || j >= shape.segments) return {};
    uint64_t state = shape.seed ^ (static_cast<uint64_t>(cycle) * 0x100000001B3ull) ^ (static_cast<uint64_t>(j) << 20);
    Vec3 base = Vec3{1, 1, 1} * ((j & 1) ? 1.0f : -1.0f);
    Vec3 axis{Unit(state), Unit(state), Unit(state)};
    float angle = Unit(state) * shape.randomness;
    Vec3 dir = axis.SqrLength() > 1e-6f ? Quat::AngleAxis(angle, axis) * base : base;
    float fade = shape.fadeOut ? 1.0f - static_cast<float>(j) / static_cast<float>(shape.segments) : 1.0f;
    return dir * fade;
}

}  // namespace

Vec3 ShakeOffset(const ShakeShape& shape, float t, int cycle) {
    if (t <= 0 || t >= 1) return {};
    float x = t * static_cast<float>(shape.segments);
    int j = static_cast<int>(x);
    float f = x - static_cast<float>(j);
    return Lerp(Waypoint(shape, j, cycle), Waypoint(shape, j + 1, cycle), f);
}

namespace {

// Height along one hop from y0 to y1 whose top is h above the higher end: the parabola
// through both ends with that top, s 0..1.
float Hop(float y0, float y1, float h, float s) {
    float top = std::fmax(y0, y1) + h;
    float rise = top - y0, d = y1 - y0;
    float b = 2 * (rise + std::sqrt(std::fmax(0.0f, rise * (rise - d))));
    float a = d - b;
    return y0 + (a * s + b) * s;
}

}  // namespace

Vec3 JumpPoint(Vec3 from, Vec3 to, float height, int jumps, float t) {
    if (jumps < 1) jumps = 1;
    Vec3 p = Lerp(from, to, t);
    float x = t * static_cast<float>(jumps);
    int k = static_cast<int>(std::floor(x));
    if (k < 0) k = 0;
    if (k > jumps - 1) k = jumps - 1;
    float n = static_cast<float>(jumps);
    float y0 = Lerp(from.y, to.y, k / n), y1 = Lerp(from.y, to.y, (k + 1) / n);
    p.y = height > 0 ? Hop(y0, y1, height, x - static_cast<float>(k)) : Lerp(y0, y1, x - static_cast<float>(k));
    return p;
}

}  // namespace fc
