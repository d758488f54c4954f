/*
 * Registers the spinning marker component with the type registry; nothing else happens here.
 */
#include "game/course/SpinningObstacleSettings.h"

#include "engine/scene/TypeRegistry.h"

namespace Level::Obstacles {

FC_REGISTER_COMPONENT(SpinningObstacleSettings);

}  // namespace Level::Obstacles
