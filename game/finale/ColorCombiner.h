#pragma once
// The colour of a juice: the plain mean of its fruits' colours.
#include <span>

#include "engine/base/Math.h"

namespace Utilities::Helpers {

class ColorCombiner {
public:
    // Every channel, alpha included, is the arithmetic mean; nothing is clamped. An empty list
    // gives transparent black rather than a division by zero.
    static fc::Color Combine(std::span<const fc::Color> colors);
};

}  // namespace Utilities::Helpers
