#pragma once
// One slot of a ground section: holds a copy of the catalogue's template for what the slot is
// set to hold, and names itself after it ("Object 0 [Gate] [Double]").
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "game/core/FruitType.h"
#include "game/course/GroundGroup.h"
#include "game/course/GroundObjects.h"

namespace Level::Grounds {

class GroundObjectUnit : public fc::Component {
    FC_COMPONENT(GroundObjectUnit)

public:
    void SetLocalPosZ(float z);
    // Replaces the slot's element by a fresh copy of the chosen template.
    void Apply();
    // The editor's colour hint for what the slot holds.
    static fc::Color ColorHint(GroundGroup::Type kind);
    fc::Color ColorHint() const { return ColorHint(type); }

    GroundObjects* Catalogue() const { return groundObjects.Get(); }
    fc::SceneObject* Instance() const { return instance.Get(); }

    void Fields(fc::FieldVisitor& v) override;
    bool RunsInEditMode() const override { return true; }
    void OnCreate() override;
    void OnEditorValidate() override;
    void OnEditorDraw(fc::Gizmos& g) override;

private:
    fc::SceneObject* ChosenTemplate() const;
    void UpdateName();

    fc::Ref<GroundObjects> groundObjects;
    GroundGroup::Type type = GroundGroup::Type::Fruit;
    Utilities::Enums::FruitType fruit = Utilities::Enums::FruitType::Apple;
    GroundGroup::Gate gate = GroundGroup::Gate::Single;
    GroundGroup::Obstacle obstacle = GroundGroup::Obstacle::HammerLeft;
    GroundGroup::Ramp ramp = GroundGroup::Ramp::Left;
    fc::Ref<fc::SceneObject> instance;
};

}  // namespace Level::Grounds
