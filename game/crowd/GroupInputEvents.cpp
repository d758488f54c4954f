/*
 * Registers the component with the engine's type registry; its callbacks and the methods that
 * raise them are inline in the header.
 */
#include "game/crowd/GroupInputEvents.h"

#include "engine/scene/TypeRegistry.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(GroupInputEvents);

}  // namespace Player::Group
