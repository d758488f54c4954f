#include "game/course/GateVariant.h"

#include "game/course/Gate.h"

namespace Level::Gates {

void GateVariant::Fields(fc::FieldVisitor& v) {
    v.Field("gate", gate, fc::FieldHints::Required("a gate of the pair that was never set"));
    v.Field("fruit", fruit, fc::FieldHints::EnumColours([](int i) {
                return Gate::FruitColor(static_cast<Utilities::Enums::FruitType>(i));
            }));
    v.Field("operation", operation, fc::FieldHints::EnumColours([](int i) {
                return Gate::OperationColor(static_cast<Utilities::Enums::MathOperation>(i));
            }));
    v.Field("overrideValue", overrideValue);
    v.Field("value", value);
}

void GateVariant::Set() const {
    // The value is copied even when overrideValue is false, but the gate then draws its own number
    // from its settings.
    if (Gate* g = gate.Get()) g->SetFruitAndOperation(fruit, operation, overrideValue, value);
}

fc::Color GateVariant::FruitColor() const { return Gate::FruitColor(fruit); }
fc::Color GateVariant::OperationColor() const { return Gate::OperationColor(operation); }

}  // namespace Level::Gates
