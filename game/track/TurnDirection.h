#pragma once
// A quarter turn of the track. The Vertical turns start while running up or down, the Horizontal
// ones while running left or right; Top/Bot names the vertical direction involved, Left/Right the
// horizontal one.
#include "engine/scene/FieldVisitor.h"
#include "game/track/ForwardDirection.h"

namespace Utilities::SplineTrack {

enum class TurnDirection {
    None = 0,
    HorizontalLeftTop = 1,
    HorizontalLeftBot = 2,
    HorizontalRightTop = 3,
    HorizontalRightBot = 4,
    VerticalTopLeft = 5,
    VerticalTopRight = 6,
    VerticalBotLeft = 7,
    VerticalBotRight = 8,
};

// The run before and after a turn; None for a value that is not a turn.
ForwardDirection RunBefore(TurnDirection turn);
ForwardDirection RunAfter(TurnDirection turn);

}  // namespace Utilities::SplineTrack

FC_ENUM_NAMES(Utilities::SplineTrack::TurnDirection, {"None", 0}, {"HorizontalLeftTop", 1}, {"HorizontalLeftBot", 2},
              {"HorizontalRightTop", 3}, {"HorizontalRightBot", 4}, {"VerticalTopLeft", 5}, {"VerticalTopRight", 6},
              {"VerticalBotLeft", 7}, {"VerticalBotRight", 8});
