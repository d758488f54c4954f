#include "game/finale/ColorCombiner.h"

#include "game/core/ColorsHelper.h"

namespace Utilities::Helpers {

// The toolbox's mean, guarded: a blender with no fruit must not turn its juice into 0/0.
fc::Color ColorCombiner::Combine(std::span<const fc::Color> colors) {
    if (colors.empty()) return {0, 0, 0, 0};
    return Quarn::Core::Helper::Colors::ColorsHelper::Combine(colors);
}

}  // namespace Utilities::Helpers
