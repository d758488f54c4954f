#pragma once
// Seeded random numbers; the whole game draws from one stream so a seed replays a run.
#include <cstdint>

namespace fc {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    float Value();  // 0..1 inclusive of 0, exclusive of 1
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);  // returns min when max <= min

    static Random& Main();

private:
    uint64_t _s[2] = {1, 2};
};

}  // namespace fc
