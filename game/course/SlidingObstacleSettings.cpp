#include "game/course/SlidingObstacleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_ASSET(SlidingObstacleSettings);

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
