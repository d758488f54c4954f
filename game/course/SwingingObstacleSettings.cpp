/*
 * Registers the swinging marker component with the type registry; nothing else happens here.
 */
#include "game/course/SwingingObstacleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(SwingingObstacleSettings);

}  // namespace Level::Obstacles
