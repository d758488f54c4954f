/*
 * Registers the component with the type registry; the side it carries is handled inline in the
 * header.
 */
#include "game/crowd/PlayerBounds.h"

#include "engine/scene/TypeRegistry.h"

namespace Player::Group {

FC_REGISTER_COMPONENT(PlayerBounds);

}  // namespace Player::Group
