#pragma once
// The player of the level scenes; characters looking for a player among their ancestors find it.
#include "game/crowd/Player.h"

namespace Player::Movement {

class PlayerMain : public Player {
    FC_COMPONENT(PlayerMain)
};

}  // namespace Player::Movement
