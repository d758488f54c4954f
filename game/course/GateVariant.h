#pragma once
// One side of a double gate: the kind, operation and value it writes into its gate.
#include "engine/base/Object.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/FruitType.h"
#include "game/core/MathOperation.h"

namespace Level::Gates {

class Gate;

struct GateVariant {
    fc::Ref<Gate> gate;
    Utilities::Enums::FruitType fruit = Utilities::Enums::FruitType::Unset;
    Utilities::Enums::MathOperation operation = Utilities::Enums::MathOperation::Unset;
    bool overrideValue = false;
    int value = 10;

    void Fields(fc::FieldVisitor& v);
    // Copies the four values into the gate and makes it assign; without a gate, nothing.
    void Set() const;
    fc::Color FruitColor() const;
    fc::Color OperationColor() const;
};

}  // namespace Level::Gates
