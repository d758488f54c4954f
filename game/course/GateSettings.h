#pragma once
// The looks every gate shares: one icon per fruit kind, one panel material per operation, the
// range of the random values and the pop-up left behind.
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Asset.h"
#include "engine/scene/SceneObject.h"

namespace Level::Gates {

class GateSettings : public fc::Asset {
    FC_ASSET(GateSettings)

public:
    void Fields(fc::FieldVisitor& v) override;

    // Icons are picture paths under the content root.
    const std::string& Apple() const { return apple; }
    const std::string& Orange() const { return orange; }
    const std::string& Pineapple() const { return pineapple; }
    const std::string& Strawberry() const { return strawberry; }
    const std::string& Watermelon() const { return watermelon; }
    const std::string& All() const { return all; }
    int Min() const { return minValue; }
    int Max() const { return maxValue; }
    fc::SceneObject* PopUpTextTemplate() const { return popUpTextTemplate.Get(); }
    fc::Material* Add() const { return add.Get(); }
    fc::Material* Multiply() const { return multiply.Get(); }
    fc::Material* Subtract() const { return subtract.Get(); }
    fc::Material* Divide() const { return divide.Get(); }
    // Degrees the main camera is kicked by when the crowd passes a multiplying gate; 0: none.
    float MultiplyKick() const { return multiplyKick; }

private:
    std::string apple, orange, pineapple, strawberry, watermelon, all;
    int minValue = 2;
    int maxValue = 4;
    fc::Ref<fc::SceneObject> popUpTextTemplate;
    fc::Ref<fc::Material> add, multiply, subtract, divide;
    float multiplyKick = 0;
};

}  // namespace Level::Gates
