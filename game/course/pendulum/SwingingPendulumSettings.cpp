#include "game/course/pendulum/SwingingPendulumSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_ASSET(SwingingPendulumSettings);

void SwingingPendulumSettings::Fields(fc::FieldVisitor& v) {
    v.Field("period", period, fc::FieldHints::Range(0, 10));
    v.Field("amplitude", amplitude, fc::FieldHints::Range(0, 85));
    v.Field("armLength", armLength, fc::FieldHints::Range(0, 10));
}

}  // namespace Level::Obstacles
