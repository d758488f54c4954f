#pragma once
// The character component of every fruit; the fruits' looks and tuning are in their templates.
#include "game/characters/GameCharacter.h"

namespace Characters {

class Fruit : public GameCharacter {
    FC_COMPONENT(Fruit)
};

}  // namespace Characters
