#include "game/finale/ColorCombiner.h"

namespace Utilities::Helpers {

fc::Color ColorCombiner::Combine(std::span<const fc::Color> colors) {
    fc::Color sum{0, 0, 0, 0};
    if (colors.empty()) return sum;
    for (const fc::Color& c : colors) sum = sum + c;
    return sum / static_cast<float>(colors.size());
}

}  // namespace Utilities::Helpers
