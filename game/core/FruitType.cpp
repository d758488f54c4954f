/*
 * Looks the kind up by value in the enum's name table; an unlisted value reads "Unset".
 */
#include "game/core/FruitType.h"

namespace Utilities::Enums {

const char* FruitTypeName(FruitType fruit) {
    for (const fc::EnumEntry& e : fc::EnumNames<FruitType>::Entries())
        if (e.value == static_cast<int>(fruit)) return e.name;
    return "Unset";
}

}  // namespace Utilities::Enums
