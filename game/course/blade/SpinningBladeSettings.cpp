#include "game/course/blade/SpinningBladeSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_ASSET(SpinningBladeSettings);

void SpinningBladeSettings::Fields(fc::FieldVisitor& v) {
    v.Field("turnSpeed", turnSpeed, fc::FieldHints::Range(0, 1080));
    v.Field("clockwise", clockwise);
    v.Field("hubOffset", hubOffset, fc::FieldHints::Range(0, 3.5f));
    v.Field("turnClip", turnClip);
    v.Field("volume", volume, fc::FieldHints::Range(0, 1));
}

}  // namespace Level::Obstacles
