#pragma once
// Sideways place of a course element on the track, turned into a local X in the editor.
#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/scene/FieldVisitor.h"

namespace Utilities::Enums {

enum class Placement { Unset = 0, Left = 1, Center = 2, Right = 3, Random = 4 };

// Left and Right take the ends of `range` (x, y), Random a value drawn between them, Center and
// Unset 0.
float PlacementX(Placement placement, fc::Vec2 range, fc::Random& random);

// The editor's colour hint for a placement: green left, cyan centre, yellow right, red random.
fc::Color PlacementColor(Placement placement);

}  // namespace Utilities::Enums

FC_ENUM_NAMES(Utilities::Enums::Placement, {"Unset", 0}, {"Left", 1}, {"Center", 2}, {"Right", 3}, {"Random", 4});
