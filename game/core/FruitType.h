#pragma once
// The fruit kinds of the crowd. `All` means every kind and is meaningful only on gates.
#include "engine/scene/FieldVisitor.h"

namespace Utilities::Enums {

enum class FruitType { Apple = 0, Orange = 1, Pineapple = 2, Strawberry = 3, Watermelon = 4, Unset = 5, All = 6 };

// The kind's name as the data files and the editor's object names write it ("Apple").
const char* FruitTypeName(FruitType fruit);

}  // namespace Utilities::Enums

FC_ENUM_NAMES(Utilities::Enums::FruitType, {"Apple", 0}, {"Orange", 1}, {"Pineapple", 2}, {"Strawberry", 3},
              {"Watermelon", 4}, {"Unset", 5}, {"All", 6});
