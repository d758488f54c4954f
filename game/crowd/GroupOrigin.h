#pragma once
// Where a generated row of characters starts.
#include "engine/scene/FieldVisitor.h"

namespace Player::Group {

enum class GroupOrigin { Left = 0, Center = 1, Right = 2 };

}  // namespace Player::Group

FC_ENUM_NAMES(Player::Group::GroupOrigin, {"Left", 0}, {"Center", 1}, {"Right", 2});
