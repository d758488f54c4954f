/*
 * Looks the operation up by value in the enum's name table; an unlisted value reads "Unset".
 */
#include "game/core/MathOperation.h"

namespace Utilities::Enums {

const char* MathOperationName(MathOperation operation) {
    for (const fc::EnumEntry& e : fc::EnumNames<MathOperation>::Entries())
        if (e.value == static_cast<int>(operation)) return e.name;
    return "Unset";
}

}  // namespace Utilities::Enums
