#pragma once
// The plain mean of colours, alpha included and unclamped (the blender's mix uses the same mean).
// An empty set gives 0/0 in every channel: callers pass at least one colour.
#include <span>
#include <vector>

#include "engine/base/Math.h"

namespace Quarn::Core::Helper::Colors {

class ColorsHelper {
public:
    ColorsHelper() = delete;

    static fc::Color Combine(std::span<const fc::Color> colors);
    static fc::Color Combine(const std::vector<fc::Color>& colors) {
        return Combine(std::span<const fc::Color>(colors));
    }
    static fc::Color Combine(fc::Color color, fc::Color otherColor);
    // `colors` followed by `color`.
    static fc::Color Combine(fc::Color color, std::span<const fc::Color> colors);
    static fc::Color Combine(fc::Color color, const std::vector<fc::Color>& colors) {
        return Combine(color, std::span<const fc::Color>(colors));
    }
};

}  // namespace Quarn::Core::Helper::Colors
