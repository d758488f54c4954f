/*
 * Turns a placement into a local X or a hint colour. Center is a fixed 0, not the middle of the
 * range: with (-2, 4), Left gives -2, Right 4 and Center 0 rather than 1.
 */
#include "game/core/Placement.h"

namespace Utilities::Enums {

float PlacementX(Placement placement, fc::Vec2 range, fc::Random& random) {
    switch (placement) {
        case Placement::Left: return range.x;
        case Placement::Right: return range.y;
        case Placement::Random: return random.Range(range.x, range.y);
        case Placement::Center:
        case Placement::Unset: return 0;
    }
    // Reached only by a value outside the enum.
    return 0;
}

fc::Color PlacementColor(Placement placement) {
    switch (placement) {
        case Placement::Left: return fc::Color::Green();
        case Placement::Center: return fc::Color::Cyan();
        case Placement::Right: return fc::Color::Yellow();
        case Placement::Random: return fc::Color::Red();
        case Placement::Unset: break;
    }
    return fc::Color::White();
}

}  // namespace Utilities::Enums
