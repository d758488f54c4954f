/*
 * Registers Fruit as a component; its behaviour is inherited from GameCharacter.
 */
#include "game/characters/Fruit.h"

#include "engine/scene/TypeRegistry.h"

namespace Characters {

FC_REGISTER_COMPONENT(Fruit);

}  // namespace Characters
