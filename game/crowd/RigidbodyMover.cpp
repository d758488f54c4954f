/*
 * Only registers the component with the engine's type registry.
 */
#include "game/crowd/RigidbodyMover.h"

#include "engine/scene/TypeRegistry.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(RigidbodyMover);

}  // namespace Player::Group
