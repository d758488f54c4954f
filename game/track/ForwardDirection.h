#pragma once
// The heading of the track at its last point, seen from above: up is +z, down -z, left -x, right +x.
#include "engine/scene/FieldVisitor.h"

namespace Utilities::SplineTrack {

enum class ForwardDirection { None = 0, Up = 1, Down = 2, Left = 3, Right = 4 };

}  // namespace Utilities::SplineTrack

FC_ENUM_NAMES(Utilities::SplineTrack::ForwardDirection, {"None", 0}, {"Up", 1}, {"Down", 2}, {"Left", 3}, {"Right", 4});
