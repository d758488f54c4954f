#pragma once
// Which edge of the crowd a side marker or detector stands for.
#include "engine/scene/FieldVisitor.h"

namespace Player::Group {

enum class BoundSide { Left = 0, Right = 1 };

}  // namespace Player::Group

FC_ENUM_NAMES(Player::Group::BoundSide, {"Left", 0}, {"Right", 1});
