#pragma once
// What a math gate does to the fruits of its kind.
#include "engine/scene/FieldVisitor.h"

namespace Utilities::Enums {

enum class MathOperation { Add = 0, Multiply = 1, Subtract = 2, Divide = 3, Unset = 4 };

// The operation's name as the data files and the editor's object names write it ("Add").
const char* MathOperationName(MathOperation operation);

}  // namespace Utilities::Enums

FC_ENUM_NAMES(Utilities::Enums::MathOperation, {"Add", 0}, {"Multiply", 1}, {"Subtract", 2}, {"Divide", 3},
              {"Unset", 4});
