/*
 * Only registers the component; its behaviour is inherited from Player.
 */
#include "game/crowd/PlayerMain.h"

#include "engine/scene/TypeRegistry.h"

namespace Player::Movement {

FC_REGISTER_COMPONENT(PlayerMain);

}  // namespace Player::Movement
