/*
 * Draws a number between the two ends of a pair from the shared random source, giving whole-number
 * draws back as floats.
 */
#include "game/core/RandomValues.h"

namespace Quarn::Core::Scripts::Helper::Utils {

float RandomValues::RandomRange(fc::Vec2 vectorRange) { return fc::Random::Main().Range(vectorRange.x, vectorRange.y); }

float RandomValues::RandomRange(Vector2Int vectorRange) {
    return static_cast<float>(fc::Random::Main().Range(vectorRange.x, vectorRange.y));
}

}  // namespace Quarn::Core::Scripts::Helper::Utils
