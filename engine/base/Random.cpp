/*
 * Generates a repeatable stream of numbers: SplitMix spreads one seed over the two state words,
 * and every draw advances that state through Next().
 */
#include "engine/base/Random.h"

namespace fc {

static uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Random::Seed(uint64_t seed) {
    _s[0] = SplitMix(seed);
    _s[1] = SplitMix(seed);
}

uint64_t Random::Next() {
    // xorshift128+
    uint64_t s1 = _s[0];
    const uint64_t s0 = _s[1];
    _s[0] = s0;
    s1 ^= s1 << 23;
    _s[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return _s[1] + s0;
}

// Keeps the top 24 bits, which a float holds exactly, so the largest result is 16777215 / 16777216
// and never rounds up to 1.
float Random::Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1ull << 24); }

float Random::Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
}

Random& Random::Main() {
    static Random r;
    return r;
}

}  // namespace fc
