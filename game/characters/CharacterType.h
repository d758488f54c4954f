#pragma once
// Who a character runs for. Each value's name is also the name of the physics layer the
// character is moved to.
#include "engine/scene/FieldVisitor.h"

namespace Characters {

enum class CharacterType : int { Ally = 0, Stranger = 1, Enemy = 2 };

// "Ally", "Stranger" or "Enemy".
const char* CharacterTypeName(CharacterType type);

}  // namespace Characters

FC_ENUM_NAMES(Characters::CharacterType, {"Ally", 0}, {"Stranger", 1}, {"Enemy", 2});
