#include "game/course/SlammingObstacleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_ASSET(SlammingObstacleSettings);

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
