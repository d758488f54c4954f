#pragma once
// What a customer asks for: juice ingredients, some with a quantity, fillers without one.
#include "engine/scene/FieldVisitor.h"

namespace Finale {

enum class IngredientType { Pineapple = 0, Kiwi = 1, Strawberry = 2 };

// One entry of the list an order is drawn from.
struct Ingredient {
    IngredientType type = IngredientType::Pineapple;
    void Fields(fc::FieldVisitor& v) { v.Field("type", type); }
};

struct OrderRequest {
    IngredientType type = IngredientType::Pineapple;
    int count = 0;  // 0 for a filler

    void Set(IngredientType t, int c) {
        type = t;
        count = c;
    }
    void Set(IngredientType t) { Set(t, 0); }
    void Fields(fc::FieldVisitor& v) {
        v.Field("type", type);
        v.Field("count", count);
    }
};

}  // namespace Finale

FC_ENUM_NAMES(Finale::IngredientType, {"Pineapple", 0}, {"Kiwi", 1}, {"Strawberry", 2});
