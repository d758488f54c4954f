#pragma once
// Which actual turn a corner of the generator's pad makes, given the way the track runs now.
#include "game/track/ForwardDirection.h"
#include "game/track/TurnDirection.h"

namespace Utilities::SplineTrack {

class SpineTrackCreatorHelperFunctions {
public:
    // `currentDirection` is one of the four Vertical corner values of the pad. Throws
    // std::invalid_argument("Invalid turn direction") when the corner does not join the current
    // run, std::out_of_range for a value that is not a corner.
    static TurnDirection Translate(TurnDirection currentDirection, ForwardDirection forwardDirection);
};

}  // namespace Utilities::SplineTrack
