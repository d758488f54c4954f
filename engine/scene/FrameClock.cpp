#include "engine/scene/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace fc {

int FrameClock::Advance(double realSeconds) {
    if (!(realSeconds > 0)) realSeconds = 0;
    _behind += std::min(realSeconds, kLongestCatchUp);
    // A display at the step's own rate jitters around it: within a tenth of a step counts as one,
    // so frames never alternate between none and two.
    const double step = _step;
    int steps = static_cast<int>(std::floor(_behind / step + 0.1));
    steps = std::max(steps, 0);
    _behind -= steps * step;
    if (_behind < -0.1 * step) _behind = -0.1 * step;
    return steps;
}

}  // namespace fc
