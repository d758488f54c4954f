/*
 * Supplies the default ends and timing of the sliding obstacles and exposes them to the field
 * visitor.
 */
#include "game/course/SlidingObstacleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_ASSET(SlidingObstacleSettings);

// Positions are given for the left side; SlidingObstacle negates X for the right, so out is -5 or
// 5. It rests 2 before going out and 0.5 before coming back.
SlidingObstacleSettings::SlidingObstacleSettings()
    : inPosition{0, 0, 0},
      outPosition{-5, 0, 0},
      inDuration(1),
      inDelay(0.5f),
      inEase(fc::Ease::OutBack),
      outDuration(1),
      outDelay(2),
      outEase(fc::Ease::OutBounce) {}

void SlidingObstacleSettings::Fields(fc::FieldVisitor& v) {
    v.Field("inPosition", inPosition);
    v.Field("outPosition", outPosition);
    v.Field("inDuration", inDuration);
    v.Field("inDelay", inDelay);
    v.Field("inEase", inEase);
    v.Field("outDuration", outDuration);
    v.Field("outDelay", outDelay);
    v.Field("outEase", outEase);
}

}  // namespace Level::Obstacles
