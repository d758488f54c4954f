#pragma once
// Places a target scene object at a distance along a spline: position on the curve, facing along
// it, up along the point normals. Placing sets the transform directly (a jump, not a move), so no
// trigger volume between the old and the new place ever sees the target pass.
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/spline/SplineComponent.h"

namespace fc {

class SplinePositioner final : public Component {
    FC_COMPONENT(SplinePositioner)
public:
    SplineComponent* GetSpline() const { return _spline.Get(); }
    void SetSpline(SplineComponent* spline) { _spline = spline; }
    SceneObject* Target() const { return _target.Get(); }
    void SetTarget(SceneObject* target) { _target = target; }

    // World units from the start; below 0 holds at the start, past the end at the end.
    float Distance() const { return _distance; }
    // Stores the distance and places the target there at once.
    void SetDistance(float distance);
    // Places the target at the stored distance again (after the spline or the target changed).
    void Place();
    // Length of the bound spline between two fractions (0 the start, 1 the end); 0 without one.
    float Length(float fromFraction = 0, float toFraction = 1) const;

    bool ApplyPosition() const { return _applyPosition; }
    bool ApplyRotation() const { return _applyRotation; }
    void SetApplyPosition(bool on) { _applyPosition = on; }
    void SetApplyRotation(bool on) { _applyRotation = on; }

    void Fields(FieldVisitor& v) override;
    // Re-places a fully set-up positioner when its settings are edited.
    void OnEditorValidate() override {
        if (_spline && _target) Place();
    }

private:
    Ref<SplineComponent> _spline;
    Ref<SceneObject> _target;
    float _distance = 0;
    bool _applyPosition = true;
    bool _applyRotation = true;
};

}  // namespace fc
