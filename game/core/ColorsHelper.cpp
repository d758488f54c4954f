#include "game/core/ColorsHelper.h"

namespace Quarn::Core::Helper::Colors {

fc::Color ColorsHelper::Combine(std::span<const fc::Color> colors) {
    fc::Color sum{0, 0, 0, 0};
    for (const fc::Color& c : colors) sum = sum + c;
    return sum / static_cast<float>(colors.size());
}

fc::Color ColorsHelper::Combine(fc::Color color, fc::Color otherColor) {
    const fc::Color both[2] = {color, otherColor};
    return Combine(std::span<const fc::Color>(both));
}

fc::Color ColorsHelper::Combine(fc::Color color, std::span<const fc::Color> colors) {
    // Same sum order as a new list of `colors` then `color`, without building the list.
    fc::Color sum{0, 0, 0, 0};
    for (const fc::Color& c : colors) sum = sum + c;
    sum = sum + color;
    return sum / static_cast<float>(colors.size() + 1);
}

}  // namespace Quarn::Core::Helper::Colors
