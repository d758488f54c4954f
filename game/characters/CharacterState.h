/*
 * Gives a character's two states, with names paired to their numbers.
 */
#pragma once
#include "engine/scene/FieldVisitor.h"

namespace Characters {

enum class CharacterState : int { Alive = 0, Dead = 1 };

}  // namespace Characters

FC_ENUM_NAMES(Characters::CharacterState, {"Alive", 0}, {"Dead", 1});
