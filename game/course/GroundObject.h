#pragma once
// One ground section of a course: builds its row of slots, spaces them along its local Z from the
// start point, and names itself so the hierarchy reads as a plan ("Ground 3 [Curve] [Left]").
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Transform.h"

namespace Level::Grounds {

class GroundObject : public fc::Component {
    FC_COMPONENT(GroundObject)

public:
    enum class Type { Straight = 0, Curve = 1 };
    enum class Direction { Forward = 0, Backward = 1, Left = 2, Right = 3 };
    // The authoring command: throws the row away and builds `objectCount` apple slots anew.
    void AddUnits();

    // The editor's colour hints for the section's kind and heading.
    static fc::Color TypeColor(Type kind);
    static fc::Color DirectionColor(Direction heading);
    fc::Color TypeColor() const { return TypeColor(type); }
    fc::Color DirectionColor() const { return DirectionColor(direction); }

    void Fields(fc::FieldVisitor& v) override;
    void OnEditorValidate() override;
    void OnEditorDraw(fc::Gizmos& g) override;

private:
    void UpdatePlacement();

    float startDistance = 15;
    float spacing = 15;
    int objectCount = 4;
    Type type = Type::Straight;
    Direction direction = Direction::Forward;
    fc::Ref<fc::Transform> startPoint;
    fc::Ref<fc::Transform> endPoint;
};

}  // namespace Level::Grounds

FC_ENUM_NAMES(Level::Grounds::GroundObject::Type, {"Straight", 0}, {"Curve", 1});
FC_ENUM_NAMES(Level::Grounds::GroundObject::Direction, {"Forward", 0}, {"Backward", 1}, {"Left", 2}, {"Right", 3});
