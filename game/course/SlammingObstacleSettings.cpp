/*
 * Supplies the default poses and timing of the slamming obstacles and exposes each value to the
 * field visitor under its member's name.
 */
#include "game/course/SlammingObstacleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_ASSET(SlammingObstacleSettings);

// Only Z differs between the poses, -90 raised and 0 grounded. A full cycle adds both delays and
// both swings: 2 + 1 + 0.5 + 1 = 4.5.
SlammingObstacleSettings::SlammingObstacleSettings()
    : positionXRange{-28, 28},
      raisedRotation{0, 0, -90},
      groundedRotation{0, 0, 0},
      raiseDuration(1),
      raiseDelay(0.5f),
      raiseEase(fc::Ease::OutBack),
      slamDuration(1),
      slamDelay(2),
      slamEase(fc::Ease::OutBounce) {}

void SlammingObstacleSettings::Fields(fc::FieldVisitor& v) {
    v.Field("positionXRange", positionXRange);
    v.Field("raisedRotation", raisedRotation);
    v.Field("groundedRotation", groundedRotation);
    v.Field("raiseDuration", raiseDuration);
    v.Field("raiseDelay", raiseDelay);
    v.Field("raiseEase", raiseEase);
    v.Field("slamDuration", slamDuration);
    v.Field("slamDelay", slamDelay);
    v.Field("slamEase", slamEase);
}

}  // namespace Level::Obstacles
