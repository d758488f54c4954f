#pragma once
// One place along the track for the object placer: holds one copy of a template and can push
// itself to the left edge, the centre, the right edge or a random place across the track.
#include "engine/base/Math.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Utilities::SplineTrack {

class SplineTrackObjectUnit : public fc::Component {
    FC_COMPONENT(SplineTrackObjectUnit)

public:
    enum class PositionX { Random = 0, Left = 1, Center = 2, Right = 3 };
    // Replaces the children by one fresh copy of the template.
    void UpdateObjectUnit();
    // The current local position, with x taken from PosX() when the unit sets its own.
    fc::Vec3 UpdatePosition();
    float PosX();

    void Fields(fc::FieldVisitor& v) override;
    void OnEnable() override;
    void OnEditorValidate() override;
    void OnEditorDraw(fc::Gizmos& g) override;

private:
    fc::Ref<fc::SceneObject> template_;
    bool updateObjectOnEnable = true;
    bool customPosition = false;
    PositionX position = PositionX::Left;
    fc::Vec2 positionRange{-3, 3};
};

}  // namespace Utilities::SplineTrack

FC_ENUM_NAMES(Utilities::SplineTrack::SplineTrackObjectUnit::PositionX, {"Random", 0}, {"Left", 1}, {"Center", 2},
              {"Right", 3});
