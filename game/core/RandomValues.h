#pragma once
// Random picks for level scripts, drawn from the game's seeded random source so headless runs
// repeat exactly.
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/base/Random.h"

namespace Quarn::Core::Scripts::Helper::Utils {

// A pair of whole numbers (a range's two ends).
struct Vector2Int {
    int x = 0, y = 0;
};

class RandomValues {
public:
    RandomValues() = delete;

    // From x to y, both ends included.
    static float RandomRange(fc::Vec2 vectorRange);
    // From x included to y excluded (x when the range is empty).
    static float RandomRange(Vector2Int vectorRange);

    // A uniformly drawn element; the element type's default for an empty list.
    template <class T>
    static T GetRandom(std::span<const T> items) {
        if (items.empty()) return T{};
        return items[static_cast<size_t>(fc::Random::Main().Range(0, static_cast<int>(items.size())))];
    }
    template <class T>
    static T GetRandom(const std::vector<T>& items) {
        return GetRandom(std::span<const T>(items));
    }
};

}  // namespace Quarn::Core::Scripts::Helper::Utils
